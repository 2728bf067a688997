/*
 * Opens, checks and writes the SQLite file that holds the preference rows. Open connects, has
 * Identify decide whether the file may be used and runs an integrity check; in read-write mode
 * SetUpForWriting then creates the table and Prepare compiles the statements that the write
 * methods reuse. The caller gets the object only after all of that succeeds. SQLite codes become
 * an OpenResult through Classify while opening; later a failed write returns false and leaves its
 * text in lastError_. The connection itself holds the transaction state between Begin and Commit.
 */
#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstring>
#include <vector>

#include "engine/services/text_file.h"

namespace engine {
namespace {

constexpr const char* kTable = "prefs";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// The low byte of an SQLite code is the primary code and the higher bits only refine it, so
// masking lets extended codes match too: 267 (SQLITE_CORRUPT_VTAB) & 0xff gives 11, which is
// SQLITE_CORRUPT.
bool IsCorruption(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Whatever is not plainly damage, a locked file included, counts as Unwritable. The difference
// matters to PrefsStore, which moves a Corrupt file aside but leaves an Unwritable one where it
// is.
PrefsDatabase::OpenResult Classify(int code) {
  return IsCorruption(code) ? PrefsDatabase::OpenResult::Corrupt : PrefsDatabase::OpenResult::Unwritable;
}

// The process's file-size limit in bytes (ulimit -f), or 0 when there is none.
unsigned long long FileSizeLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<unsigned long long>(limit.rlim_cur);
}

// SQLite's message, with the system's reason where the failure came from the file system ("disk I/O
// error (File too large)"). SQLite keeps no reason for a failed write to the write-ahead log; under a
// file-size limit that is almost always the limit, so the message names it.
std::string Describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  int primary = code & 0xff;
  int system = db ? sqlite3_system_errno(db) : 0;
  if (system != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
    text += std::string(" (") + std::strerror(system) + ")";
  } else if (code == SQLITE_IOERR_WRITE && FileSizeLimit() > 0) {
    text += " (a write failed under the file-size limit of " + std::to_string(FileSizeLimit()) + " bytes)";
  }
  return text;
}

// A URI that reads the database file as it stands and ignores its write-ahead log, which cannot be read
// without a shared-memory file that a read-only directory cannot hold.
std::string ImmutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(path).string()) {
    // In a URI these characters would start an escape, the query or the fragment, so each is
    // replaced by its two hex digits: '?' is 0x3F, and /data/a?b becomes
    // file:/data/a%3Fb?immutable=1.
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += hex[byte >> 4];
      uri += hex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

struct Column {
  std::string name;
  int primaryKey;
};

}  // namespace

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& path, Mode mode,
                                              std::unique_ptr<PrefsDatabase>& database, std::string& error) {
  database.reset();
  // SQLite would wait for good on a pipe left at the path; devices and folders are no stores either,
  // and hold nothing to keep.
  if (TextFile::HoldsOtherThanAFile(path)) {
    error = "it is not a regular file";
    return OpenResult::Corrupt;
  }
  auto connect = [&](const std::string& name, int flags, std::unique_ptr<PrefsDatabase>& opened) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
      error = Describe(db, code);
      // SQLite usually hands back a handle even when opening fails, so it has to be closed here,
      // after Describe has copied its message.
      sqlite3_close(db);
      return Classify(code);
    }
    sqlite3_busy_timeout(db, 1000);
    opened.reset(new PrefsDatabase(db));
    // The first statements read the file: a foreign or damaged file fails here.
    return opened->Identify(error);
  };

  std::unique_ptr<PrefsDatabase> opened;
  int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  OpenResult result = connect(path.string(), flags, opened);
  // The retry is for read-only mode alone, because an immutable connection cannot write. When it
  // succeeds, changes still sitting in the write-ahead log are absent from what is read.
  if (result == OpenResult::Unwritable && mode == Mode::ReadOnly) {
    result = connect(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, opened);
  }
  if (result != OpenResult::Ok) return result;

  // SQLite can fall back to a read-only connection when a write-protected file is opened for
  // writing, and still report success, so the access it really got has to be asked for.
  if (mode == Mode::ReadWrite && sqlite3_db_readonly(opened->db_, "main") == 1) {
    error = "the file is read-only";
    return OpenResult::Unwritable;
  }
  // A file can open cleanly and still be damaged inside; quick_check reads every page.
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(opened->db_, "PRAGMA quick_check", -1, &check, nullptr);
  // A sound file gives the single row "ok" and a damaged one gives descriptions of its problems,
  // so the first row decides. If preparing failed, check is null and the && stops before stepping
  // it.
  bool healthy = code == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (!healthy)
    error = code == SQLITE_OK ? std::string("integrity check failed") : Describe(opened->db_, code);
  sqlite3_finalize(check);
  if (!healthy) return OpenResult::Corrupt;

  if (mode == Mode::ReadWrite) {
    result = opened->SetUpForWriting(error);
    if (result != OpenResult::Ok) return result;
    // The statements name the prefs table, so they can be compiled only after SetUpForWriting has
    // made sure that it exists.
    if (!opened->Prepare()) {
      error = opened->lastError_;
      return OpenResult::Corrupt;
    }
  }
  database = std::move(opened);
  return OpenResult::Ok;
}

PrefsDatabase::OpenResult PrefsDatabase::Identify(std::string& error) {
  auto fail = [&](int code) {
    error = Describe(db_, code);
    return Classify(code);
  };
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &statement, nullptr);
  if (code != SQLITE_OK) return fail(code);
  code = sqlite3_step(statement);
  long long applicationId = code == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW) return fail(code);

  std::vector<std::string> objects;
  code = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, &statement, nullptr);
  if (code != SQLITE_OK) return fail(code);
  bool onlyOurTable = true;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    objects.emplace_back(name ? name : "");
    onlyOurTable =
        onlyOurTable && type && name && std::strcmp(type, "table") == 0 && objects.back() == kTable;
  }
  sqlite3_finalize(statement);
  if (code != SQLITE_DONE) return fail(code);

  // Taken before SetUpForWriting adds the table, so wasEmpty_ keeps describing the file as it was
  // found.
  wasEmpty_ = objects.empty();
  marked_ = applicationId == kApplicationId;
  if (marked_ || (applicationId == 0 && objects.empty())) return OpenResult::Ok;
  if (applicationId != 0) {
    error =
        "it is marked as another program's database (application id " + std::to_string(applicationId) + ")";
    return OpenResult::Foreign;
  }
  if (onlyOurTable && objects.size() == 1 && HasOurColumns()) return OpenResult::Ok;

  error = "it holds ";
  for (size_t i = 0; i < objects.size() && i < 5; ++i)
    error += (i > 0 ? ", " : "") + objects[i];
  if (objects.size() > 5) error += " and " + std::to_string(objects.size() - 5) + " more";
  return OpenResult::Foreign;
}

// Compares names, order and key membership, but not declared types. Field 1 of table_info is the
// column name; field 5 is its place in the primary key counted from 1, or 0 when it is not part of
// it.
bool PrefsDatabase::HasOurColumns() {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) return false;
  std::vector<Column> columns;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    columns.push_back({name ? name : "", sqlite3_column_int(statement, 5)});
  }
  sqlite3_finalize(statement);
  return columns.size() == 3 && columns[0].name == "key" && columns[0].primaryKey == 1 &&
         columns[1].name == "kind" && columns[1].primaryKey == 0 && columns[2].name == "value" &&
         columns[2].primaryKey == 0;
}

// The journal switch comes first because SQLite cannot enter WAL inside a transaction, and the
// setup list may end with one. An error midway returns at once; Open then drops the object, and
// closing the connection undoes a transaction left open.
PrefsDatabase::OpenResult PrefsDatabase::SetUpForWriting(std::string& error) {
  // Without its side files (a directory that lets the file be written but not a new file be made) the
  // database stays in its old journal mode, and the store would not survive a kill as it should.
  sqlite3_stmt* journal = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(journal);
  bool wal = code == SQLITE_ROW &&
             sqlite3_strnicmp(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)), "wal", 4) == 0;
  // A row means the step succeeded, so it is folded into SQLITE_OK. A refused switch then gets the
  // plain message below, and Classify(SQLITE_OK) yields Unwritable.
  if (code == SQLITE_ROW) code = SQLITE_OK;
  sqlite3_finalize(journal);
  if (!wal) {
    error = code == SQLITE_OK ? std::string("cannot switch the file to write-ahead logging")
                              : Describe(db_, code);
    return Classify(code);
  }

  // In WAL mode synchronous=NORMAL does not sync the disk at each commit: a killed process loses
  // no commit, though a power cut can take the latest ones.
  std::string setup[] = {
      "PRAGMA synchronous=NORMAL",
      "PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages),
      "PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimitBytes),
      // A marked store whose table went missing gets it back; a new or older store gets table and mark
      // together.
      marked_ ? std::string(kSchema)
              : "BEGIN IMMEDIATE; " + std::string(kSchema) +
                    "; PRAGMA application_id=" + std::to_string(kApplicationId) + "; COMMIT",
  };
  for (const std::string& sql : setup) {
    code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      error = Describe(db_, code);
      return Classify(code);
    }
  }
  marked_ = true;
  return OpenResult::Ok;
}

// Statements go first, since sqlite3_close refuses a connection that still has some. Those never
// prepared are null, which sqlite3_finalize ignores.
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

// Hands each row over in all three forms and leaves the callback to pick the one that fits the
// kind. The key and text views point into SQLite's buffers and last only until the next step, so
// the callback must copy what it keeps.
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
    // The numbers are read before the text because sqlite3_column_text may convert the value in
    // place; the byte count is taken after it, so that it measures that same text.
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

// Autocommit is off only inside a transaction, so this does nothing when Begin failed or SQLite
// has already rolled back by itself. It calls Step without Fail, which keeps lastError_ on the
// original cause.
void PrefsDatabase::Rollback() {
  if (sqlite3_get_autocommit(db_) == 0) Step(rollback_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the key need not outlive the call. The reset
// comes first because SQLite rejects bindings on a statement still in progress.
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

// Must run outside a transaction, as it does in PrefsStore::Save after a rollback; SQLite refuses
// a checkpoint on a connection that is itself writing.
bool PrefsDatabase::Checkpoint() {
  return sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

// Resets after failure as well as success, so the statement can be bound and run again; the result
// is judged by the step's own code.
bool PrefsDatabase::Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  return code == SQLITE_DONE || code == SQLITE_ROW;
}

// Reads the connection's latest error, so no other SQLite call may come between the failure and
// this one. The false result lets callers write Step(...) || Fail(...).
bool PrefsDatabase::Fail(const char* what) {
  lastError_ = std::string(what) + ": " + Describe(db_, sqlite3_extended_errcode(db_));
  return false;
}

}  // namespace engine
