// The SQLite file behind the preference store: one table of typed rows, written through prepared
// statements with bound keys and values, in WAL mode, marked as ours by its application id.
//
// A file is ours when it carries our application id, or when it carries none and holds exactly our table
// (stores written before the mark; they are marked on open). An empty file becomes a new store. Anything
// else is another program's database and is never written. The write-ahead log is checkpointed every few
// dozen commits and cut back after each checkpoint, so it stays small however long the game runs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
 public:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  enum class OpenResult {
    Ok,
    Corrupt,    ///< Not a database, or a damaged one.
    Foreign,    ///< A sound database of another program.
    Unwritable  ///< Cannot be created or written here (permissions, a full disk, a file-size limit).
  };
  enum class Mode {
    ReadWrite,  ///< Creates the file when missing, switches it to WAL and marks it.
    ReadOnly    ///< Reads an existing store and changes nothing, not even in a directory that is read-only.
  };

  /// The application id that marks a preference store.
  static constexpr int kApplicationId = 0x564c5850;
  /// Pages in the write-ahead log that start a checkpoint, and the size it is cut back to after one.
  static constexpr int kCheckpointPages = 32;
  static constexpr int kLogSizeLimitBytes = 128 * 1024;

  /// Opens the database and checks that it is one of ours. On failure `database` stays null and `error`
  /// says why.
  static OpenResult Open(const std::filesystem::path& path, Mode mode,
                         std::unique_ptr<PrefsDatabase>& database, std::string& error);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  /// The file held no table at all when it was opened: a new file, or one that was emptied.
  bool wasEmpty() const { return wasEmpty_; }

  /// Calls `row(key, kind, int, double, text)` for every stored row; rows of unknown kind are skipped.
  void ReadAll(const std::function<void(std::string_view key, Kind kind, long long i, double f,
                                        std::string_view text)>& row);

  // One transaction: Begin, any number of writes, Commit (or Rollback on failure). Read-write mode only.
  bool Begin();
  bool Commit();
  void Rollback();
  bool PutInt(std::string_view key, int value);
  bool PutFloat(std::string_view key, float value);
  bool PutString(std::string_view key, std::string_view value);
  bool Delete(std::string_view key);
  bool DeleteAll();
  /// Folds the write-ahead log into the database and empties it; false when that fails.
  bool Checkpoint();

  const std::string& lastError() const { return lastError_; }

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  /// Whether the file is ours (or empty); sets wasEmpty_ and marked_. On failure `error` says why.
  OpenResult Identify(std::string& error);
  bool HasOurColumns();
  /// WAL, checkpoints, our table and our mark.
  OpenResult SetUpForWriting(std::string& error);
  bool Prepare();
  /// Binds key and kind to the upsert statement; the caller binds the value and steps.
  bool BindKeyAndKind(std::string_view key, Kind kind);
  bool Step(sqlite3_stmt* statement);
  bool Fail(const char* what);

  sqlite3* db_;
  bool wasEmpty_ = false;
  bool marked_ = false;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
