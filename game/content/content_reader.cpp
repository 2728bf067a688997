#include "game/content/content_reader.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/content/content_error.h"

namespace game {

struct ContentReader::Document {
  std::string file;
  nlohmann::json root;
};

namespace {

std::string Describe(const nlohmann::json* value) {
  if (!value) return "nothing";
  std::string text = value->dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::string FormatLimit(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

ContentReader::ContentReader(std::shared_ptr<const Document> document, const Node* node, std::string path)
    : document_(std::move(document)), node_(node), path_(std::move(path)) {}

ContentReader::~ContentReader() = default;
ContentReader::ContentReader(const ContentReader&) = default;
ContentReader& ContentReader::operator=(const ContentReader&) = default;

ContentReader ContentReader::FromFile(const std::filesystem::path& root, const std::string& relative) {
  std::ifstream in(root / relative, std::ios::binary);
  if (!in) throw ContentError(relative + ": cannot be read (looked in " + root.string() + ")");
  std::stringstream text;
  text << in.rdbuf();
  return FromText(text.str(), relative);
}

ContentReader ContentReader::FromText(std::string_view text, const std::string& fileName) {
  auto document = std::make_shared<Document>();
  document->file = fileName;
  try {
    document->root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(fileName + ": not valid JSON (" + e.what() + ")");
  }
  if (!document->root.is_object()) throw ContentError(fileName + ": $: expected an object");
  const Node* root = &document->root;
  return ContentReader(std::move(document), root, "$");
}

const std::string& ContentReader::file() const {
  return document_->file;
}

std::string ContentReader::MemberPath(std::string_view key) const {
  return path_ + "." + std::string(key);
}

void ContentReader::FailAt(const std::string& path, const std::string& expected, const Node* got) const {
  throw ContentError(file() + ": " + path + ": expected " + expected + ", got " + Describe(got));
}

void ContentReader::Fail(std::string_view key, const std::string& expected) const {
  FailAt(MemberPath(key), expected, Member(key));
}

void ContentReader::FailHere(const std::string& expected) const {
  FailAt(path_, expected, node_);
}

const ContentReader::Node* ContentReader::Member(std::string_view key) const {
  if (!node_->is_object()) return nullptr;
  auto it = node_->find(key);
  return it == node_->end() ? nullptr : &*it;
}

const ContentReader::Node& ContentReader::Required(std::string_view key) const {
  const Node* member = Member(key);
  if (!member) FailAt(MemberPath(key), "a value (the key is missing)", nullptr);
  return *member;
}

bool ContentReader::Has(std::string_view key) const {
  return Member(key) != nullptr;
}

ContentReader ContentReader::Child(std::string_view key) const {
  const Node& member = Required(key);
  if (!member.is_object()) FailAt(MemberPath(key), "an object", &member);
  return ContentReader(document_, &member, MemberPath(key));
}

std::optional<ContentReader> ContentReader::OptionalChild(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  return Child(key);
}

std::vector<ContentReader> ContentReader::Array(std::string_view key, size_t minSize) const {
  const Node& member = Required(key);
  if (!member.is_array() || member.size() < minSize) {
    FailAt(MemberPath(key), "an array of at least " + std::to_string(minSize) + " entries", &member);
  }
  std::vector<ContentReader> entries;
  for (size_t i = 0; i < member.size(); ++i) {
    entries.push_back(ContentReader(document_, &member[i], MemberPath(key) + "[" + std::to_string(i) + "]"));
  }
  return entries;
}

std::vector<ContentReader> ContentReader::OptionalArray(std::string_view key) const {
  return Has(key) ? Array(key) : std::vector<ContentReader>{};
}

float ContentReader::ReadNumber(const Node& node, const std::string& path, float min, float max) const {
  std::string range = "a number in [" + FormatLimit(min) + ", " + FormatLimit(max) + "]";
  if (!node.is_number()) FailAt(path, range, &node);
  auto value = node.get<double>();
  if (!std::isfinite(value) || value < static_cast<double>(min) || value > static_cast<double>(max)) {
    FailAt(path, range, &node);
  }
  return static_cast<float>(value);
}

float ContentReader::Number(std::string_view key, float min, float max) const {
  return ReadNumber(Required(key), MemberPath(key), min, max);
}

float ContentReader::Number(std::string_view key, float fallback, float min, float max) const {
  return Has(key) ? Number(key, min, max) : fallback;
}

int ContentReader::Integer(std::string_view key, int min, int max) const {
  const Node& member = Required(key);
  std::string range = "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
  if (!member.is_number_integer()) FailAt(MemberPath(key), range, &member);
  auto value = member.get<int64_t>();
  if (value < min || value > max) FailAt(MemberPath(key), range, &member);
  return static_cast<int>(value);
}

int ContentReader::Integer(std::string_view key, int fallback, int min, int max) const {
  return Has(key) ? Integer(key, min, max) : fallback;
}

bool ContentReader::Bool(std::string_view key) const {
  const Node& member = Required(key);
  if (!member.is_boolean()) FailAt(MemberPath(key), "true or false", &member);
  return member.get<bool>();
}

bool ContentReader::Bool(std::string_view key, bool fallback) const {
  return Has(key) ? Bool(key) : fallback;
}

std::string ContentReader::String(std::string_view key) const {
  const Node& member = Required(key);
  if (!member.is_string()) FailAt(MemberPath(key), "a text", &member);
  return member.get<std::string>();
}

std::string ContentReader::String(std::string_view key, std::string_view fallback) const {
  return Has(key) ? String(key) : std::string(fallback);
}

std::string ContentReader::Choice(std::string_view key,
                                  std::initializer_list<std::string_view> choices) const {
  std::string expected = "one of";
  for (std::string_view choice : choices)
    expected += " \"" + std::string(choice) + "\"";
  const Node& member = Required(key);
  if (member.is_string()) {
    for (std::string_view choice : choices) {
      if (member.get<std::string>() == choice) return std::string(choice);
    }
  }
  FailAt(MemberPath(key), expected, &member);
}

std::string ContentReader::Choice(std::string_view key, std::string_view fallback,
                                  std::initializer_list<std::string_view> choices) const {
  return Has(key) ? Choice(key, choices) : std::string(fallback);
}

engine::Vec3 ContentReader::ReadVector(const Node& node, const std::string& path, size_t size) const {
  std::string expected = "an array of " + std::to_string(size) + " numbers";
  if (!node.is_array() || node.size() != size) FailAt(path, expected, &node);
  engine::Vec3 result(0);
  for (size_t i = 0; i < size; ++i) {
    if (!node[i].is_number() || !std::isfinite(node[i].get<double>())) FailAt(path, expected, &node);
    result[static_cast<int>(i)] = node[i].get<float>();
  }
  return result;
}

engine::Vec3 ContentReader::Vector3(std::string_view key) const {
  return ReadVector(Required(key), MemberPath(key), 3);
}

engine::Vec3 ContentReader::Vector3(std::string_view key, engine::Vec3 fallback) const {
  return Has(key) ? Vector3(key) : fallback;
}

engine::Vec2 ContentReader::Vector2(std::string_view key) const {
  engine::Vec3 v = ReadVector(Required(key), MemberPath(key), 2);
  return {v.x, v.y};
}

engine::Vec2 ContentReader::Vector2(std::string_view key, engine::Vec2 fallback) const {
  return Has(key) ? Vector2(key) : fallback;
}

engine::Color ContentReader::ColorValue(std::string_view key) const {
  const Node& member = Required(key);
  const char* expected = "an array of 3 or 4 numbers in [0, 1]";
  if (!member.is_array() || member.size() < 3 || member.size() > 4)
    FailAt(MemberPath(key), expected, &member);
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < member.size(); ++i) {
    if (!member[i].is_number()) FailAt(MemberPath(key), expected, &member);
    auto value = member[i].get<double>();
    if (!(value >= 0 && value <= 1)) FailAt(MemberPath(key), expected, &member);
    parts[i] = static_cast<float>(value);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

engine::Color ContentReader::ColorValue(std::string_view key, engine::Color fallback) const {
  return Has(key) ? ColorValue(key) : fallback;
}

std::vector<float> ContentReader::Numbers(std::string_view key, float min, float max, size_t minSize) const {
  const Node& member = Required(key);
  if (!member.is_array() || member.size() < minSize) {
    FailAt(MemberPath(key), "an array of at least " + std::to_string(minSize) + " numbers", &member);
  }
  std::vector<float> values;
  for (size_t i = 0; i < member.size(); ++i) {
    values.push_back(ReadNumber(member[i], MemberPath(key) + "[" + std::to_string(i) + "]", min, max));
  }
  return values;
}

std::vector<int> ContentReader::Integers(std::string_view key, int min, int max, size_t minSize) const {
  std::vector<int> values;
  for (const ContentReader& entry : Array(key, minSize)) {
    std::string range = "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    if (!entry.node_->is_number_integer()) entry.FailHere(range);
    auto value = entry.node_->get<int64_t>();
    if (value < min || value > max) entry.FailHere(range);
    values.push_back(static_cast<int>(value));
  }
  return values;
}

std::vector<std::string> ContentReader::Strings(std::string_view key, size_t minSize) const {
  std::vector<std::string> values;
  for (const ContentReader& entry : Array(key, minSize)) {
    if (!entry.node_->is_string()) entry.FailHere("a text");
    values.push_back(entry.node_->get<std::string>());
  }
  return values;
}

void ContentReader::ExpectOnlyKeys(std::initializer_list<std::string_view> keys) const {
  if (!node_->is_object()) FailHere("an object");
  for (auto it = node_->begin(); it != node_->end(); ++it) {
    bool known = false;
    for (std::string_view key : keys)
      known = known || it.key() == key;
    if (known) continue;
    std::string expected = "one of the known keys (";
    bool first = true;
    for (std::string_view key : keys) {
      expected += (first ? "" : ", ") + std::string(key);
      first = false;
    }
    FailAt(MemberPath(it.key()), expected + ")", &it.value());
  }
}

}  // namespace game
