#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/log/log_capture.h"
#include "support/temp_dir.h"

namespace engine::testing {
namespace {

TEST(PrefsStore, ValuesAreTypedAndDefaultsApply) {
  PrefsStore store;
  store.SetInt("level", 3);
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "Pink");
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_EQ(store.GetString("name"), "Pink");
  EXPECT_EQ(store.GetInt("name", 7), 7) << "another type than stored reads as the default";
  EXPECT_EQ(store.GetString("level", "none"), "none");
  EXPECT_EQ(store.GetInt("absent", -1), -1);

  store.DeleteKey("level");
  EXPECT_FALSE(store.HasKey("level"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_FALSE(store.HasKey("name"));
}

TEST(PrefsStore, SavedValuesAreReadBackByTheNextLaunch) {
  TempDir dir;
  {
    auto store = PrefsStore::Open(dir.path());
    ASSERT_TRUE(store->persistent());
    store->SetInt("CoinAmount", 42);
    store->SetFloat("f", 1.25f);
    store->SetString("s", "it's \"quoted\"; DROP TABLE prefs;");
    store->SetInt("gone", 1);
    store->CommitFrame();
    store->DeleteKey("gone");
    store->CommitFrame();
  }
  auto again = PrefsStore::Open(dir.path());
  EXPECT_EQ(again->GetInt("CoinAmount"), 42);
  EXPECT_FLOAT_EQ(again->GetFloat("f"), 1.25f);
  EXPECT_EQ(again->GetString("s"), "it's \"quoted\"; DROP TABLE prefs;");
  EXPECT_FALSE(again->HasKey("gone"));
}

TEST(PrefsStore, DeleteAllThenWritesInOneFrameKeepsOnlyTheNewWrites) {
  TempDir dir;
  {
    auto store = PrefsStore::Open(dir.path());
    store->SetInt("old", 1);
    store->CommitFrame();
    store->DeleteAll();
    store->SetInt("new", 2);
    store->CommitFrame();
  }
  auto again = PrefsStore::Open(dir.path());
  EXPECT_FALSE(again->HasKey("old"));
  EXPECT_EQ(again->GetInt("new"), 2);
}

// The child writes frame after frame and reports each committed frame on a pipe; the parent kills it
// with SIGKILL in the middle of a frame and checks that every committed frame is there on relaunch.
TEST(PrefsStore, AKilledProcessLosesAtMostTheFrameInProgress) {
  TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    Log::SetConsoleEnabled(false);
    auto store = PrefsStore::Open(dir.path());
    for (int frame = 1;; ++frame) {
      for (int k = 0; k < 20; ++k)
        store->SetInt("key" + std::to_string(k), frame);
      store->SetInt("frame", frame);
      store->CommitFrame();
      if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(1);
      // Writes of the next frame, not committed when the kill comes.
      store->SetInt("frame", frame + 1000000);
    }
  }
  close(pipeFds[1]);
  int committed = 0;
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(read(pipeFds[0], &committed, sizeof committed), sizeof committed);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = PrefsStore::Open(dir.path());
  int frame = store->GetInt("frame");
  EXPECT_GE(frame, committed) << "a reported commit was lost";
  EXPECT_LT(frame, 1000000) << "uncommitted writes of the frame in progress cannot appear";
  for (int k = 0; k < 20; ++k)
    EXPECT_EQ(store->GetInt("key" + std::to_string(k)), frame) << k;
}

TEST(PrefsStore, ACorruptFileIsMovedAsideAndPlayStartsWithDefaults) {
  TempDir dir;
  {
    std::ofstream junk(dir.path() / "prefs.sqlite3", std::ios::binary);
    junk << "this is not a database, just some text that happens to be here";
  }
  LogCapture log;
  auto store = PrefsStore::Open(dir.path());
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("prefs.sqlite3"));

  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().find("prefs.sqlite3.corrupt-") == 0) {
      ++kept;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text.rfind("this is not a database", 0), 0u) << "the moved file keeps its content";
    }
  }
  EXPECT_EQ(kept, 1);

  store->SetInt("fresh", 1);
  store->Save();
  EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("fresh"), 1);
}

TEST(PrefsStore, AnUnwritableDataDirectoryKeepsValuesInMemory) {
  TempDir dir;
  std::filesystem::path locked = dir.path() / "locked";
  std::filesystem::create_directories(locked);
  std::filesystem::permissions(locked,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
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
  std::filesystem::path notADirectory = dir.path() / "file";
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
