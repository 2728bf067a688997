#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

bool IsCorruption(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int code) {
  return std::string(sqlite3_errstr(code)) + (db ? std::string(" (") + sqlite3_errmsg(db) + ")" : "");
}

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& path,
                                              std::unique_ptr<PrefsDatabase>& database, std::string& error) {
  database.reset();
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    error = Describe(db, code);
    sqlite3_close(db);
    return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Unwritable;
  }
  sqlite3_busy_timeout(db, 1000);
  std::unique_ptr<PrefsDatabase> opened(new PrefsDatabase(db));

  // The first statements read the file: a foreign or damaged file fails here.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
  for (const char* sql : setup) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      error = Describe(db, code);
      return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Unwritable;
    }
  }
  // A file can open cleanly and still be damaged inside; quick_check reads every page.
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  bool healthy = code == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (!healthy) error = code == SQLITE_OK ? std::string("integrity check failed") : Describe(db, code);
  sqlite3_finalize(check);
  if (!healthy) return OpenResult::Corrupt;

  if (!opened->Prepare()) {
    error = opened->lastError_;
    return OpenResult::Corrupt;
  }
  database = std::move(opened);
  return OpenResult::Ok;
}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* statement : {put_, delete_, deleteAll_, begin_, commit_, rollback_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(db_);
}

bool PrefsDatabase::Prepare() {
  struct Statement {
    sqlite3_stmt** target;
    const char* sql;
  };
  const Statement statements[] = {
      {&put_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const Statement& statement : statements) {
    if (sqlite3_prepare_v2(db_, statement.sql, -1, statement.target, nullptr) != SQLITE_OK) {
      return Fail("prepare");
    }
  }
  return true;
}

void PrefsDatabase::ReadAll(
    const std::function<void(std::string_view, Kind, long long, double, std::string_view)>& row) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    Fail("read");
    return;
  }
  while (sqlite3_step(select) == SQLITE_ROW) {
    auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    int kind = sqlite3_column_int(select, 1);
    if (!keyText || kind < 0 || kind > 2) continue;
    std::string_view key(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    long long i = sqlite3_column_int64(select, 2);
    double f = sqlite3_column_double(select, 2);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    std::string_view value =
        text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(select, 2)))
             : std::string_view();
    row(key, static_cast<Kind>(kind), i, f, value);
  }
  sqlite3_finalize(select);
}

bool PrefsDatabase::Begin() {
  return Step(begin_) || Fail("begin");
}

bool PrefsDatabase::Commit() {
  return Step(commit_) || Fail("commit");
}

void PrefsDatabase::Rollback() {
  if (sqlite3_get_autocommit(db_) == 0) Step(rollback_);
}

bool PrefsDatabase::BindKeyAndKind(std::string_view key, Kind kind) {
  sqlite3_reset(put_);
  return sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
             SQLITE_OK &&
         sqlite3_bind_int(put_, 2, static_cast<int>(kind)) == SQLITE_OK;
}

bool PrefsDatabase::PutInt(std::string_view key, int value) {
  return (BindKeyAndKind(key, Kind::Int) && sqlite3_bind_int(put_, 3, value) == SQLITE_OK && Step(put_)) ||
         Fail("write");
}

bool PrefsDatabase::PutFloat(std::string_view key, float value) {
  return (BindKeyAndKind(key, Kind::Float) &&
          sqlite3_bind_double(put_, 3, static_cast<double>(value)) == SQLITE_OK && Step(put_)) ||
         Fail("write");
}

bool PrefsDatabase::PutString(std::string_view key, std::string_view value) {
  return (BindKeyAndKind(key, Kind::String) &&
          sqlite3_bind_text(put_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) ==
              SQLITE_OK &&
          Step(put_)) ||
         Fail("write");
}

bool PrefsDatabase::Delete(std::string_view key) {
  sqlite3_reset(delete_);
  return (sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
              SQLITE_OK &&
          Step(delete_)) ||
         Fail("delete");
}

bool PrefsDatabase::DeleteAll() {
  return Step(deleteAll_) || Fail("delete all");
}

bool PrefsDatabase::Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  return code == SQLITE_DONE || code == SQLITE_ROW;
}

bool PrefsDatabase::Fail(const char* what) {
  lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
  return false;
}

}  // namespace engine
