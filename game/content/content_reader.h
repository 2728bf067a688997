// Reads one JSON content file and checks every value as it is read: a wrong type, a value out of its
// limits (inclusive), a missing key, a key written twice or an unknown key (a typo) throws a ContentError
// that names the file, the JSON path and what was expected. Loaders build their structs from it and never
// see unchecked data.
//
//   ContentReader::ReadFile(root, "levels/harbour.json", [&](const ContentReader& level) {
//     settings.enemyCountToWin = level.Integer("enemyCountToWin", 1, 100000);
//     for (const ContentReader& spawner : level.Array("spawners")) spawner.Number("spawnPeriod", 0.01f, 60);
//   });   // then fails on any key of the file that the reading never asked for
//
// Files nest at most kMaxDepth arrays and objects deep, so no check recurses without bound.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/shared/limit.h"

namespace game {

class ContentReader {
 public:
  static constexpr int kMaxDepth = 32;

  /// Parses `<root>/<relative>`, hands it to `read`, then rejects every key `read` never asked for.
  static void ReadFile(const std::filesystem::path& root, const std::string& relative,
                       const std::function<void(const ContentReader&)>& read);
  /// The same for text (tests, embedded content); `fileName` is the name used in messages.
  static void ReadText(std::string_view text, const std::string& fileName,
                       const std::function<void(const ContentReader&)>& read);
  /// Parses text without the check for unknown keys (see RejectUnaskedKeys).
  static ContentReader FromText(std::string_view text, const std::string& fileName);
  ~ContentReader();
  ContentReader(const ContentReader&);
  ContentReader& operator=(const ContentReader&);

  const std::string& file() const;
  /// The JSON path of this value, e.g. "$.spawners[1]".
  const std::string& path() const { return path_; }

  /// Asking counts as reading: a key asked for is a known key.
  bool Has(std::string_view key) const;
  /// A required object member.
  ContentReader Child(std::string_view key) const;
  std::optional<ContentReader> OptionalChild(std::string_view key) const;
  /// A required array member with at least `minSize` and at most `maxSize` entries.
  std::vector<ContentReader> Array(std::string_view key, size_t minSize = 0,
                                   size_t maxSize = kUnbounded) const;
  /// The entries of an optional array (none when absent).
  std::vector<ContentReader> OptionalArray(std::string_view key, size_t maxSize = kUnbounded) const;

  float Number(std::string_view key, float min, float max) const;
  float Number(std::string_view key, float fallback, float min, float max) const;
  float Number(std::string_view key, float fallback, Limit limit) const;
  int Integer(std::string_view key, int min, int max) const;
  int Integer(std::string_view key, int fallback, int min, int max) const;
  int Integer(std::string_view key, int fallback, IntLimit limit) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  /// One of the listed words.
  std::string Choice(std::string_view key, std::initializer_list<std::string_view> choices) const;
  std::string Choice(std::string_view key, std::string_view fallback,
                     std::initializer_list<std::string_view> choices) const;
  /// [x, y, z], each component within `limit`.
  engine::Vec3 Vector3(std::string_view key, Limit limit) const;
  engine::Vec3 Vector3(std::string_view key, engine::Vec3 fallback, Limit limit) const;
  engine::Vec2 Vector2(std::string_view key, Limit limit) const;
  /// [r, g, b] or [r, g, b, a], components in [0, 1]
  engine::Color ColorValue(std::string_view key) const;
  engine::Color ColorValue(std::string_view key, engine::Color fallback) const;

  std::vector<int> Integers(std::string_view key, int min, int max, size_t minSize = 0) const;
  std::vector<std::string> Strings(std::string_view key, size_t minSize = 0,
                                   size_t maxSize = kUnbounded) const;
  /// This value as a text (an array entry).
  std::string Text() const;

  /// Fails on the first key, in reading order, of an object read so far that no reading asked for.
  void RejectUnaskedKeys() const;
  /// Throws a ContentError about `key` of this value.
  [[noreturn]] void Fail(std::string_view key, const std::string& expected) const;
  /// Throws a ContentError about this value itself.
  [[noreturn]] void FailHere(const std::string& expected) const;

 private:
  static constexpr size_t kUnbounded = static_cast<size_t>(-1);
  struct Document;
  using Node = nlohmann::json;
  ContentReader(std::shared_ptr<const Document> document, const Node* node, std::string path);
  const Node* Member(std::string_view key) const;
  const Node& Required(std::string_view key) const;
  std::string MemberPath(std::string_view key) const;
  [[noreturn]] void FailAt(const std::string& path, const std::string& expected, const Node* got) const;
  float ReadNumber(const Node& node, const std::string& path, float min, float max) const;
  int ReadInteger(const Node& node, const std::string& path, int min, int max) const;
  engine::Vec3 ReadVector(const Node& node, const std::string& path, size_t size, Limit limit) const;

  std::shared_ptr<const Document> document_;
  const Node* node_;
  std::string path_;
};

}  // namespace game
