// AResourcesManager: the SDK's resource loader. Resources are files under one root folder (the game's
// content folder by default), named by their path without the extension: Load<TextAsset>("publisher/
// qv_config") reads <root>/publisher/qv_config.json. Nothing is cached; every load reads the file.
//
//   auto config = AResourcesManager::Load<TextAsset>("publisher/qv_config");   // std::nullopt if missing
//   auto flags = AResourcesManager::LoadIterator<TextAsset>("levels/level", 1);  // level1, level2, ...
//   auto table = AResourcesManager::LoadJson<ObjectJson<std::vector<int>>>("publisher/table");
//
// The iterator and dictionary loads report what they found through DebugLog, which writes
// "[Tessel - Ressource Loader] ..." only while the log categories hold QVLogFlag kLogResources.
// LoadJson never throws: a missing, unreadable or mismatched file gives T's default and one warning.
// Only the SDK's start-up and tools include this header (it brings in the JSON library).
#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::Quorvel {

/// A resource kind: its file extension, its name for log lines, and how it is made from a file's text.
template <class T>
concept Resource = requires(std::string text) {
  { T::kExtension } -> std::convertible_to<std::string_view>;
  { T::kTypeName } -> std::convertible_to<std::string_view>;
  { T::FromResource(text, text) } -> std::same_as<std::optional<T>>;
};

/// A JSON document whose payload sits under "data".
template <class T>
struct ObjectJson {
  T data{};
};

template <class T>
void from_json(const nlohmann::json& json, ObjectJson<T>& value) {
  json.at("data").get_to(value.data);
}

class AResourcesManager {
 public:
  static constexpr std::string_view kLogPrefix = "[Tessel - Ressource Loader] ";

  /// The folder resources are read from. Default: the content folder that ships with the game.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  /// The configuration's log categories (QVConfig::activeLogs), read by DebugLog.
  static void SetActiveLogs(int flags);

  /// The resource at `path`, or none.
  template <Resource T>
  static std::optional<T> Load(std::string_view path);
  /// `path` + startIndex, `path` + (startIndex + 1), ... up to the first one missing, in order.
  template <Resource T>
  static std::vector<T> LoadIterator(std::string_view path, int startIndex);
  /// Every resource of kind T under the folder `path` (sub-folders too), by name; of two with the same
  /// name, the later in path order wins.
  template <Resource T>
  static std::map<std::string, T> LoadDictionary(std::string_view path);
  /// The JSON file `file` read into a T, or T's default (with a warning) when it is missing or does not
  /// fit T.
  template <class T>
  static T LoadJson(std::string_view file);

  /// Nothing is cached, so there is nothing to release.
  static void UnloadUnusedAssets() {}
  /// kLogPrefix + message, only while the resource log category is on.
  static void DebugLog(std::string_view message);
  template <class T>
  static void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) {}

 private:
  static std::optional<std::string> ReadText(std::string_view path, std::string_view extension);
  /// (name, text) of every file with the extension under the folder, sorted by path.
  static std::vector<std::pair<std::string, std::string>> ReadFolder(std::string_view folder,
                                                                     std::string_view extension);
  static void LogLoaded(std::string_view path, size_t count, std::string_view typeName);
  static void JsonFailed(std::string_view file, std::string_view why);
};

template <Resource T>
std::optional<T> AResourcesManager::Load(std::string_view path) {
  std::optional<std::string> text = ReadText(path, T::kExtension);
  if (!text) return std::nullopt;
  std::string name = std::filesystem::path(std::string(path)).filename().string();
  return T::FromResource(std::move(name), std::move(*text));
}

template <Resource T>
std::vector<T> AResourcesManager::LoadIterator(std::string_view path, int startIndex) {
  std::vector<T> loaded;
  for (int index = startIndex;; ++index) {
    std::optional<T> next = Load<T>(std::string(path) + std::to_string(index));
    if (!next) break;
    loaded.push_back(std::move(*next));
  }
  LogLoaded(path, loaded.size(), T::kTypeName);
  return loaded;
}

template <Resource T>
std::map<std::string, T> AResourcesManager::LoadDictionary(std::string_view path) {
  std::map<std::string, T> loaded;
  for (auto& [name, text] : ReadFolder(path, T::kExtension)) {
    std::optional<T> resource = T::FromResource(name, std::move(text));
    if (resource) loaded.insert_or_assign(name, std::move(*resource));
  }
  LogLoaded(path, loaded.size(), T::kTypeName);
  return loaded;
}

template <class T>
T AResourcesManager::LoadJson(std::string_view file) {
  std::optional<std::string> text = ReadText(file, ".json");
  if (!text) {
    JsonFailed(file, "not found !");
    return T{};
  }
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    JsonFailed(file, "is not valid JSON");
    return T{};
  }
  try {
    return json.get<T>();
  } catch (const nlohmann::json::exception& error) {
    JsonFailed(file, std::string("does not hold the expected data (") + error.what() + ")");
    return T{};
  }
}

}  // namespace game::Quorvel
