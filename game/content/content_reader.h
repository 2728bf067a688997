// Reads one JSON content file and checks every value as it is read: a wrong type, a value out of its
// limits, a missing key or an unknown key (a typo) throws a ContentError that names the file, the JSON
// path and what was expected. Loaders build their structs from it and never see unchecked data.
//
//   ContentReader level = ContentReader::FromFile(root, "levels/harbour.json");
//   settings.enemyCountToWin = level.Integer("enemyCountToWin", 1, 100000);
//   for (const ContentReader& spawner : level.Array("spawners")) { ... spawner.Number("spawnPeriod", 0.01f,
//   60) ... } level.ExpectOnlyKeys({"name", "enemyCountToWin", "spawners"});
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace game {

class ContentReader {
 public:
  /// Parses `<root>/<relative>`; `relative` is the name used in messages.
  static ContentReader FromFile(const std::filesystem::path& root, const std::string& relative);
  /// Parses text (tests, embedded content); `fileName` is the name used in messages.
  static ContentReader FromText(std::string_view text, const std::string& fileName);
  ~ContentReader();
  ContentReader(const ContentReader&);
  ContentReader& operator=(const ContentReader&);

  const std::string& file() const;
  /// The JSON path of this value, e.g. "$.spawners[1]".
  const std::string& path() const { return path_; }

  bool Has(std::string_view key) const;
  /// A required object member.
  ContentReader Child(std::string_view key) const;
  std::optional<ContentReader> OptionalChild(std::string_view key) const;
  /// A required array member with at least `minSize` entries.
  std::vector<ContentReader> Array(std::string_view key, size_t minSize = 0) const;
  /// The entries of an optional array (none when absent).
  std::vector<ContentReader> OptionalArray(std::string_view key) const;

  float Number(std::string_view key, float min, float max) const;
  float Number(std::string_view key, float fallback, float min, float max) const;
  int Integer(std::string_view key, int min, int max) const;
  int Integer(std::string_view key, int fallback, int min, int max) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  /// One of the listed words.
  std::string Choice(std::string_view key, std::initializer_list<std::string_view> choices) const;
  std::string Choice(std::string_view key, std::string_view fallback,
                     std::initializer_list<std::string_view> choices) const;
  /// [x, y, z]
  engine::Vec3 Vector3(std::string_view key) const;
  engine::Vec3 Vector3(std::string_view key, engine::Vec3 fallback) const;
  engine::Vec2 Vector2(std::string_view key) const;
  engine::Vec2 Vector2(std::string_view key, engine::Vec2 fallback) const;
  /// [r, g, b] or [r, g, b, a], components in [0, 1]
  engine::Color ColorValue(std::string_view key) const;
  engine::Color ColorValue(std::string_view key, engine::Color fallback) const;

  /// An array of numbers, each within [min, max].
  std::vector<float> Numbers(std::string_view key, float min, float max, size_t minSize = 0) const;
  std::vector<int> Integers(std::string_view key, int min, int max, size_t minSize = 0) const;
  std::vector<std::string> Strings(std::string_view key, size_t minSize = 0) const;

  /// Fails on any member not in the list, so a misspelt key never goes unnoticed.
  void ExpectOnlyKeys(std::initializer_list<std::string_view> keys) const;
  /// Throws a ContentError about `key` of this value.
  [[noreturn]] void Fail(std::string_view key, const std::string& expected) const;
  /// Throws a ContentError about this value itself.
  [[noreturn]] void FailHere(const std::string& expected) const;

 private:
  struct Document;
  using Node = nlohmann::json;
  ContentReader(std::shared_ptr<const Document> document, const Node* node, std::string path);
  const Node* Member(std::string_view key) const;
  const Node& Required(std::string_view key) const;
  std::string MemberPath(std::string_view key) const;
  [[noreturn]] void FailAt(const std::string& path, const std::string& expected, const Node* got) const;
  float ReadNumber(const Node& node, const std::string& path, float min, float max) const;
  engine::Vec3 ReadVector(const Node& node, const std::string& path, size_t size) const;

  std::shared_ptr<const Document> document_;
  const Node* node_;
  std::string path_;
};

}  // namespace game
