// The key-value preference store: int, float and string values by key, read from an in-memory map and
// persisted in an SQLite database in the data directory.
//
// Writes are seen by every later read at once. The world commits the changes of each frame in one
// transaction at the end of the frame (CommitFrame), and Save() commits at once (on quit, on pause), so a
// killed process loses at most the writes of the frame in progress.
//
// One process at a time: a store holds its data directory's lock while it lives, and opening a second
// store there, from another process or this one, throws DataDirectoryInUse.
//
// Other problems never stop play, and each is one error line: a damaged file, or another program's
// database, is moved aside (kept, renamed) and play starts with defaults; an empty file starts from the
// beginning; a data directory that cannot be written (or a full disk, or a file-size limit) leaves the
// store in memory only, with whatever could be read from the file loaded.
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
#include <vector>

#include "engine/prefs/data_directory_in_use.h"

namespace engine {

class DataDirectoryLock;
class PrefsDatabase;

class PrefsStore {
 public:
  /// A store in memory only.
  PrefsStore();
  /// A store backed by `<dataDir>/prefs.sqlite3` (the directory is made when missing), loaded now; it
  /// holds the directory's lock until it is destroyed. Throws DataDirectoryInUse when another store
  /// holds the directory.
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

  /// A stored value of any type.
  using Value = std::variant<int, float, std::string>;
  /// Every key and its value, sorted by key.
  std::vector<std::pair<std::string, Value>> Snapshot() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  void Load(const std::filesystem::path& dataDir);
  /// Moves a damaged or foreign file aside and starts a new one there; false (with `error`) when that fails.
  bool ReplaceUnusable(const std::filesystem::path& file, bool foreign, std::string& error);
  /// Plays on without a file, with what can still be read from it.
  void KeepInMemory(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                    const std::string& error);
  /// One transaction with every pending change; false (rolled back) when it fails.
  bool WritePending();
  void LoadValues(PrefsDatabase& database);
  template <class T>
  T Read(std::string_view key, T defaultValue) const;
  void Write(std::string_view key, Value value);
  void MarkDirty(std::string_view key);

  ValueMap values_;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  bool clearAll_ = false;
  bool reportedSaveFailure_ = false;
  // Declared before the database so that it is released after the database is closed.
  std::unique_ptr<DataDirectoryLock> lock_;
  std::unique_ptr<PrefsDatabase> database_;
  std::filesystem::path path_;
};

}  // namespace engine
