// Reading back the JSON-lines files the analytics sinks write: every line parsed in order, with the
// order of each object's keys kept, and an object's keys as a list.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::testing {

using OrderedJson = nlohmann::ordered_json;

inline std::vector<OrderedJson> ReadJsonLines(const std::filesystem::path& path) {
  std::vector<OrderedJson> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(OrderedJson::parse(line));
  return lines;
}

inline std::vector<std::string> JsonKeys(const OrderedJson& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items())
    keys.push_back(item.key());
  return keys;
}

}  // namespace engine::testing
