// What the store does with a file that is not a sound store of ours, and with a data directory that
// cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_store.h"
#include "support/child_process.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

long long ApplicationId(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr);
  long long id = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return id;
}

// The files of `dir` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

struct UnusableFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  /// The mark of the name it is kept under, or "" when nothing is worth keeping.
  const char* keptAs;
  const char* says;
};

// Play starts from the beginning with a new store, the file is kept untouched under another name, and
// one error line says what was found.
TEST(PrefsStore, AFileThatIsNotOurStoreIsKeptAsideAndPlayStartsFromTheBeginning) {
  const UnusableFile cases[] = {
      {"text",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "not a database, just some text"; },
       "corrupt", "is not a readable preference database"},
      {"another program's database",
       [](const fs::path& f) {
         Sql(f, "CREATE TABLE photos (id INTEGER, path TEXT); INSERT INTO photos VALUES(1, 'a')");
       },
       "foreign", "is another program's database, not a preference store (it holds photos)"},
      {"our table among others",
       [](const fs::path& f) { Sql(f, std::string(kOurTable) + "; CREATE TABLE photos (id INTEGER)"); },
       "foreign", "is another program's database"},
      {"our table under another program's mark",
       [](const fs::path& f) { Sql(f, std::string(kOurTable) + "; PRAGMA application_id=1234"); }, "foreign",
       "marked as another program's database (application id 1234)"},
      {"a store emptied to 0 bytes", [](const fs::path& f) { std::ofstream(f, std::ios::binary).flush(); },
       "", "is empty, so there is no saved progress to load; play starts from the beginning"},
  };
  for (const UnusableFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite3";
    c.make(file);
    std::string before = FileText(file);

    LogCapture log;
    auto store = PrefsStore::Open(dir.path());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->size(), 0u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string() + " ")) << log.entries().front().text;
    EXPECT_TRUE(log.Contains(c.says)) << log.entries().front().text;

    std::vector<fs::path> kept = FilesStartingWith(dir.path(), std::string("prefs.sqlite3.") + c.keptAs);
    if (*c.keptAs) {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(FileText(kept[0]), before) << "the kept file is untouched";
      EXPECT_TRUE(log.Contains("kept it as " + kept[0].string())) << log.entries().front().text;
    } else {
      EXPECT_EQ(kept.size(), 0u);
    }

    store->SetInt("CoinAmount", 5);
    store.reset();
    EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("CoinAmount"), 5);
    EXPECT_EQ(ApplicationId(file), PrefsDatabase::kApplicationId) << "the new store carries our mark";
  }
}

// A pipe would keep the database waiting for good; neither it nor a folder holds progress. Each is moved
// aside and the game saves from then on.
TEST(PrefsStore, SomethingThatIsNotAFileAtTheStoresPathIsMovedAsideAndTheGameKeepsSaving) {
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite3";
    make(file);
    LogCapture log;
    auto store = PrefsStore::Open(dir.path());
    EXPECT_TRUE(store->persistent());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("(it is not a regular file)")) << log.entries().front().text;
    EXPECT_EQ(FilesStartingWith(dir.path(), "prefs.sqlite3.corrupt").size(), 1u);
    store->SetInt("CoinAmount", 7);
    store.reset();
    EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("CoinAmount"), 7);
  }
}

// Stores written before the mark existed hold our table alone: they are ours, kept and marked.
TEST(PrefsStore, AnUnmarkedStoreOfOursKeepsItsProgressAndGetsTheMark) {
  TempDir dir;
  fs::path file = dir.path() / "prefs.sqlite3";
  Sql(file, std::string(kOurTable) +
                "; INSERT INTO prefs VALUES('CoinAmount', 0, 240), ('Skin', 2, 'Blue'), ('Volume', 1, 0.5)");
  ASSERT_EQ(ApplicationId(file), 0);
  LogCapture log;
  {
    auto store = PrefsStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("CoinAmount"), 240);
    EXPECT_EQ(store->GetString("Skin"), "Blue");
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.5f);
  }
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
  EXPECT_EQ(ApplicationId(file), PrefsDatabase::kApplicationId);
  EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.").empty());
}

// The game may read its saved progress but not write it: it plays on from there, in memory, and says so
// once.
TEST(PrefsStore, ADataDirectoryThatCannotBeWrittenStillLoadsTheSavedProgress) {
  TempDir dir;
  {
    auto store = PrefsStore::Open(dir.path());
    store->SetInt("CurrentDisplayLevelNumber", 7);
    store->SetString("Skin", "Blue");
  }
  std::string report = InChildProcess([&]() -> std::string {
    // Root writes through permissions, so the child gives its privileges up instead.
    if (geteuid() == 0 ? setuid(65534) != 0 : chmod(dir.path().c_str(), 0555) != 0) return "cannot lock out";
    if (access(dir.path().c_str(), W_OK) == 0) return "the directory is still writable";
    Log::SetConsoleEnabled(false);
    LogCapture log;
    auto store = PrefsStore::Open(dir.path());
    store->SetInt("CoinAmount", 5);
    store->Save();
    std::string problems;
    if (store->persistent()) problems += "persistent; ";
    if (store->GetInt("CurrentDisplayLevelNumber") != 7 || store->GetString("Skin") != "Blue") {
      problems += "saved progress not loaded; ";
    }
    if (store->GetInt("CoinAmount") != 5) problems += "new values not kept; ";
    if (log.Count(LogLevel::Error) != 1)
      problems += std::to_string(log.Count(LogLevel::Error)) + " error lines; ";
    if (!log.Contains("loaded the saved progress from " + (dir.path() / "prefs.sqlite3").string() +
                      ", and changes are kept in memory only for this run")) {
      problems += "the line does not say so; ";
    }
    return problems;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("CurrentDisplayLevelNumber"), 7) << "nothing was damaged";
}

TEST(PrefsStore, AnUnwritableDataDirectoryKeepsValuesInMemory) {
  TempDir dir;
  fs::path locked = dir.path() / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes through permissions; the process file system refuses everyone.
  if (geteuid() == 0) locked = "/proc/self/vellix-data";
  LogCapture log;
  auto store = PrefsStore::Open(locked);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  store->SetInt("coins", 5);
  store->Save();
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line, not one per save";
}

TEST(PrefsStore, ADataDirectoryThatIsAFileKeepsValuesInMemory) {
  TempDir dir;
  fs::path notADirectory = dir.path() / "file";
  std::ofstream(notADirectory) << "x";
  LogCapture log;
  auto store = PrefsStore::Open(notADirectory);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  store->SetString("k", "v");
  EXPECT_EQ(store->GetString("k"), "v");
}

}  // namespace
}  // namespace engine::testing
