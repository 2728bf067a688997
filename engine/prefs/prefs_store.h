// The key-value preference store: int, float and string values by key, read from an in-memory map and
// persisted in an SQLite database in the data directory.
//
// Writes are seen by every later read at once. The world commits the changes of each frame in one
// transaction at the end of the frame (CommitFrame), and Save() commits at once (on quit, on pause), so a
// killed process loses at most the writes of the frame in progress.
//
// Problems never stop play: a corrupt or foreign file is moved aside (kept, renamed) and play starts with
// defaults; a data directory that cannot be written leaves the store in memory only. Each is one error line.
//
// Values are typed: reading a key as another type than it holds gives the default.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

class PrefsDatabase;

class PrefsStore {
 public:
  /// A store in memory only.
  PrefsStore();
  /// A store backed by `<dataDir>/prefs.sqlite3`, loaded now.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);
  /// Commits what is pending.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Commits pending changes now.
  void Save();
  /// Commits the frame's changes in one transaction; nothing to do when nothing changed.
  void CommitFrame() { Save(); }

  /// True when values reach a database file.
  bool persistent() const { return database_ != nullptr; }
  /// The database file (empty for an in-memory store).
  const std::filesystem::path& path() const { return path_; }
  size_t pendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  template <class T>
  T Read(std::string_view key, T defaultValue) const;
  void Write(std::string_view key, Value value);
  void MarkDirty(std::string_view key);

  ValueMap values_;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  bool clearAll_ = false;
  bool reportedSaveFailure_ = false;
  std::unique_ptr<PrefsDatabase> database_;
  std::filesystem::path path_;
};

}  // namespace engine
