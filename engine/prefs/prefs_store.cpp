/*
 * Keeps preferences in a map that answers every read, and mirrors its changes to an SQLite file.
 * Open takes the directory lock; Load then opens the database, replaces a file it cannot use or
 * falls back to memory, and fills values_ from the stored rows. Setters and deletes change values_
 * at once and note the outstanding work in dirty_ and clearAll_, which Save turns into one
 * transaction. A null database_ is what marks the memory-only state.
 */
#include "engine/prefs/prefs_store.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/log/log.h"
#include "engine/prefs/data_directory_in_use.h"
#include "engine/prefs/data_directory_lock.h"
#include "engine/prefs/prefs_database.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames an unusable file (and its journal files) so nothing is lost; returns the new name, or nothing
// (with `error`) when the file cannot be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, const std::string& mark,
                                               std::string& error) {
  std::filesystem::path target = file;
  target += "." + mark + "-" + Timestamp();
  // Two moves within the same second would get the same name, so a counter starting at 2 is
  // appended: first prefs.sqlite3.corrupt-<stamp>, then prefs.sqlite3.corrupt-<stamp>-2.
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = file;
    target += "." + mark + "-" + Timestamp() + "-" + std::to_string(n);
  }
  std::error_code renameError;
  std::filesystem::rename(file, target, renameError);
  if (renameError) {
    error = "cannot move it aside: " + renameError.message();
    return std::nullopt;
  }
  // SQLite finds the log by the database's name, so it has to take the new name too; left behind,
  // it would sit beside the fresh file created at the old path.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::path sideTarget = target;
    sideTarget += suffix;
    if (std::filesystem::exists(side)) std::filesystem::rename(side, sideTarget, renameError);
  }
  return target;
}

}  // namespace

PrefsStore::PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dataDir) {
  std::error_code dirError;
  std::filesystem::create_directories(dataDir, dirError);
  // The lock is taken before the database is touched, so a second opener throws without having
  // opened or moved the file.
  auto lock = std::make_unique<DataDirectoryLock>(dataDir);
  if (lock->state() == DataDirectoryLock::State::InUse) throw DataDirectoryInUse(dataDir, lock->holderPid());
  auto store = std::make_unique<PrefsStore>();
  // Unavailable means the directory cannot take a file: the store cannot be written there either.
  store->lock_ = std::move(lock);
  store->Load(dataDir);
  return store;
}

void PrefsStore::Load(const std::filesystem::path& dataDir) {
  std::filesystem::path file = dataDir / kFileName;
  std::error_code ignored;
  // Asked before Open, which creates a missing file; afterwards a first run and an emptied file
  // would look alike, and only the second is reported.
  bool existed = std::filesystem::exists(file, ignored);

  std::string error;
  auto result = PrefsDatabase::Open(file, PrefsDatabase::Mode::ReadWrite, database_, error);
  if (result == PrefsDatabase::OpenResult::Corrupt || result == PrefsDatabase::OpenResult::Foreign) {
    if (!ReplaceUnusable(file, result == PrefsDatabase::OpenResult::Foreign, error)) {
      KeepInMemory(dataDir, file, error);
      return;
    }
  } else if (result != PrefsDatabase::OpenResult::Ok) {
    KeepInMemory(dataDir, file, error);
    return;
  } else if (existed && database_->wasEmpty()) {
    Log::Error("prefs: " + file.string() + " is empty, so there is no saved progress to load; play starts " +
               "from the beginning");
  }
  path_ = file;
  LoadValues(*database_);
}

bool PrefsStore::ReplaceUnusable(const std::filesystem::path& file, bool foreign, std::string& error) {
  std::string what = foreign ? "is another program's database, not a preference store"
                             : "is not a readable preference database";
  // MoveAside overwrites error when it fails, so the reason for rejecting the file is saved first
  // and both can be reported.
  std::string reason = error;
  std::optional<std::filesystem::path> kept = MoveAside(file, foreign ? "foreign" : "corrupt", error);
  if (!kept) {
    error = file.string() + " " + what + " (" + reason + ") and " + error;
    return false;
  }
  if (PrefsDatabase::Open(file, PrefsDatabase::Mode::ReadWrite, database_, error) !=
      PrefsDatabase::OpenResult::Ok) {
    error = "kept " + file.string() + " as " + kept->string() + ", then " + error;
    return false;
  }
  Log::Error("prefs: " + file.string() + " " + what + " (" + reason + "); kept it as " + kept->string() +
             " and started with default settings");
  return true;
}

void PrefsStore::KeepInMemory(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                              const std::string& error) {
  database_.reset();
  std::string line =
      "prefs: cannot write the preference database in " + dataDir.string() + " (" + error + "); ";
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) {
    std::unique_ptr<PrefsDatabase> reader;
    std::string readError;
    auto read = PrefsDatabase::Open(file, PrefsDatabase::Mode::ReadOnly, reader, readError);
    if (read != PrefsDatabase::OpenResult::Ok) {
      line += file.string() + " cannot be read either (" + readError + "), and progress is";
    } else if (reader->wasEmpty()) {
      // Made by this very attempt, or emptied: there is nothing to load.
      line += "progress is";
    } else {
      // The values are copied into the map and the reader closes at the end of this block.
      // database_ stays null, so MarkDirty and Save treat the store as memory only.
      LoadValues(*reader);
      line += "loaded the saved progress from " + file.string() + ", and changes are";
    }
  } else {
    line += "progress is";
  }
  Log::Error(line + " kept in memory only for this run");
}

void PrefsStore::LoadValues(PrefsDatabase& database) {
  database.ReadAll(
      [&](std::string_view key, PrefsDatabase::Kind kind, long long i, double f, std::string_view text) {
        switch (kind) {
          case PrefsDatabase::Kind::Int:
            values_.emplace(std::string(key), static_cast<int>(i));
            break;
          case PrefsDatabase::Kind::Float:
            values_.emplace(std::string(key), static_cast<float>(f));
            break;
          case PrefsDatabase::Kind::String:
            values_.emplace(std::string(key), std::string(text));
            break;
        }
      });
}

PrefsStore::~PrefsStore() {
  Save();
}

bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// No conversion takes place: std::get_if gives null unless the variant holds exactly T, so after
// SetInt("Size", 1), GetFloat("Size", 2) returns 2.
template <class T>
T PrefsStore::Read(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return defaultValue;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  return Read<int>(key, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  return Read<float>(key, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  Write(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void PrefsStore::Write(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  MarkDirty(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty(key);
}

// Earlier marks are dropped because wiping the table covers them, while later writes mark their
// keys again. After DeleteAll and SetInt("Size", 3) on a persistent store, pendingChanges() is 2,
// and the next transaction empties the table before inserting that row.
void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

// Records the key alone. The value is looked up when saving, so ten writes to one key in a frame
// cost one row write, with the last value.
void PrefsStore::MarkDirty(std::string_view key) {
  if (!database_) return;
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// With a database, the marks are cleared only after a successful commit, so a failed save leaves
// them for the next call, together with any newer ones.
void PrefsStore::Save() {
  if (!database_) {
    // DeleteAll sets clearAll_ even without a database, and pendingChanges() would otherwise go on
    // counting it.
    dirty_.clear();
    clearAll_ = false;
    return;
  }
  if (dirty_.empty() && !clearAll_) return;

  bool ok = WritePending();
  // A write can fail for the size of the write-ahead log alone (a file-size limit): folded back into the
  // database, the log starts empty and the same changes may fit.
  if (!ok && database_->Checkpoint()) ok = WritePending();
  if (!ok) {
    // Keep the changes pending and retry next frame; say so once, not every frame.
    if (!reportedSaveFailure_) {
      Log::Error("prefs: cannot save to " + path_.string() + " (" + database_->lastError() +
                 "); changes are kept in memory and saving is retried");
      reportedSaveFailure_ = true;
    }
    return;
  }
  // Allows the message again, so a new failure after a good save is logged.
  reportedSaveFailure_ = false;
  dirty_.clear();
  clearAll_ = false;
}

// The wipe has to precede the keys, or it would delete rows just written in the same transaction.
// The loop stops at the first failure, and the marks are left untouched here, so Save can call
// this a second time with the same work.
bool PrefsStore::WritePending() {
  bool ok = database_->Begin();
  if (ok && clearAll_) ok = database_->DeleteAll();
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    auto it = values_.find(*key);
    // A marked key that is absent from the map was deleted; the statement also succeeds when the
    // key never had a row.
    if (it == values_.end()) {
      ok = database_->Delete(*key);
    } else if (const int* i = std::get_if<int>(&it->second)) {
      ok = database_->PutInt(*key, *i);
    } else if (const float* f = std::get_if<float>(&it->second)) {
      ok = database_->PutFloat(*key, *f);
    } else {
      ok = database_->PutString(*key, std::get<std::string>(it->second));
    }
  }
  if (ok) ok = database_->Commit();
  // Without the rollback a transaction could stay open and the next Begin would fail, since SQLite
  // does not nest BEGIN.
  if (!ok) database_->Rollback();
  return ok;
}

// The map has no useful order of its own. Its keys are unique, so comparing keys alone fixes the
// order completely.
std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::Snapshot() const {
  std::vector<std::pair<std::string, Value>> entries(values_.begin(), values_.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

}  // namespace engine
