#include "engine/prefs/prefs_store.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/log/log.h"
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

// Renames the damaged file (and its journal files) so nothing is lost; returns the new name.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::filesystem::path target = file;
  target += ".corrupt-" + Timestamp();
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = file;
    target += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  }
  std::error_code error;
  std::filesystem::rename(file, target, error);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::path sideTarget = target;
    sideTarget += suffix;
    if (std::filesystem::exists(side)) std::filesystem::rename(side, sideTarget, error);
  }
  return target;
}

}  // namespace

PrefsStore::PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dataDir) {
  auto store = std::make_unique<PrefsStore>();
  std::error_code dirError;
  std::filesystem::create_directories(dataDir, dirError);
  std::filesystem::path file = dataDir / kFileName;

  std::string error;
  auto result = PrefsDatabase::Open(file, store->database_, error);
  if (result == PrefsDatabase::OpenResult::Corrupt) {
    std::filesystem::path kept = MoveAside(file);
    result = PrefsDatabase::Open(file, store->database_, error);
    if (result == PrefsDatabase::OpenResult::Ok) {
      Log::Error("prefs: " + file.string() + " is not a readable preference database; kept it as " +
                 kept.string() + " and started with default settings");
    }
  }
  if (result != PrefsDatabase::OpenResult::Ok) {
    Log::Error("prefs: cannot write the preference database in " + dataDir.string() + " (" + error +
               "); progress is kept in memory only for this run");
    store->database_.reset();
    return store;
  }

  store->path_ = file;
  store->database_->ReadAll(
      [&](std::string_view key, PrefsDatabase::Kind kind, long long i, double f, std::string_view text) {
        switch (kind) {
          case PrefsDatabase::Kind::Int:
            store->values_.emplace(std::string(key), static_cast<int>(i));
            break;
          case PrefsDatabase::Kind::Float:
            store->values_.emplace(std::string(key), static_cast<float>(f));
            break;
          case PrefsDatabase::Kind::String:
            store->values_.emplace(std::string(key), std::string(text));
            break;
        }
      });
  return store;
}

PrefsStore::~PrefsStore() {
  Save();
}

bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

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

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

void PrefsStore::MarkDirty(std::string_view key) {
  if (!database_) return;
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::Save() {
  if (!database_) {
    dirty_.clear();
    clearAll_ = false;
    return;
  }
  if (dirty_.empty() && !clearAll_) return;

  bool ok = database_->Begin();
  if (ok && clearAll_) ok = database_->DeleteAll();
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    auto it = values_.find(*key);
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

  if (!ok) {
    database_->Rollback();
    // Keep the changes pending and retry next frame; say so once, not every frame.
    if (!reportedSaveFailure_) {
      Log::Error("prefs: cannot save to " + path_.string() + " (" + database_->lastError() +
                 "); changes are kept in memory and saving is retried");
      reportedSaveFailure_ = true;
    }
    return;
  }
  reportedSaveFailure_ = false;
  dirty_.clear();
  clearAll_ = false;
}

}  // namespace engine
