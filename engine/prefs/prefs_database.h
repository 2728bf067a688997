// The SQLite file behind the preference store: one table of typed rows, written through prepared
// statements with bound keys and values, in WAL mode.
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
  enum class OpenResult { Ok, Corrupt, Unwritable };

  /// Opens or creates the database and checks that it is one of ours. On failure `database` stays null
  /// and `error` says why.
  static OpenResult Open(const std::filesystem::path& path, std::unique_ptr<PrefsDatabase>& database,
                         std::string& error);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  /// Calls `row(key, kind, int, double, text)` for every stored row; rows of unknown kind are skipped.
  void ReadAll(const std::function<void(std::string_view key, Kind kind, long long i, double f,
                                        std::string_view text)>& row);

  // One transaction: Begin, any number of writes, Commit (or Rollback on failure).
  bool Begin();
  bool Commit();
  void Rollback();
  bool PutInt(std::string_view key, int value);
  bool PutFloat(std::string_view key, float value);
  bool PutString(std::string_view key, std::string_view value);
  bool Delete(std::string_view key);
  bool DeleteAll();

  const std::string& lastError() const { return lastError_; }

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  bool Prepare();
  /// Binds key and kind to the upsert statement; the caller binds the value and steps.
  bool BindKeyAndKind(std::string_view key, Kind kind);
  bool Step(sqlite3_stmt* statement);
  bool Fail(const char* what);

  sqlite3* db_;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
