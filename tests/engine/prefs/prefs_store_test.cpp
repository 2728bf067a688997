#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/log/log_capture.h"
#include "support/child_process.h"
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
  // Enough frames for several checkpoints of the write-ahead log.
  for (int i = 0; i < 200; ++i)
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

// A second game on one data directory would overwrite the first one's progress, so it is refused, told
// which directory and which process, for as long as the first one's store is open.
TEST(PrefsStore, ASecondStoreOnTheDataDirectoryIsRefusedWhileTheFirstIsOpen) {
  TempDir dir;
  auto secondProcess = [&] {
    return InChildProcess([&]() -> std::string {
      Log::SetConsoleEnabled(false);
      try {
        auto store = PrefsStore::Open(dir.path());
        return "opened, coins " + std::to_string(store->GetInt("CoinAmount"));
      } catch (const DataDirectoryInUse& refused) {
        return std::string("refused: ") + refused.what();
      }
    });
  };
  {
    auto first = PrefsStore::Open(dir.path());
    first->SetInt("CoinAmount", 7);
    first->Save();
    EXPECT_EQ(secondProcess(), "refused: the data directory " + dir.path().string() +
                                   " is in use by another process (pid " + std::to_string(getpid()) + ")");
    EXPECT_THROW(PrefsStore::Open(dir.path()), DataDirectoryInUse)
        << "one store at a time within a process too";
    EXPECT_EQ(first->GetInt("CoinAmount"), 7);
  }
  EXPECT_EQ(secondProcess(), "opened, coins 7") << "a closed store releases the directory";
}

// Under a file-size limit (ulimit -f) the write-ahead log soon cannot grow: it is folded back into the
// database and emptied, and the frame is written again, so no progress is lost while the database fits.
TEST(PrefsStore, UnderAFileSizeLimitEveryFrameIsStillSaved) {
  TempDir dir;
  std::string report = InChildProcess([&]() -> std::string {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot set the limit";
    Log::SetConsoleEnabled(false);
    LogCapture log;
    {
      auto store = PrefsStore::Open(dir.path());
      if (!store->persistent()) return "not persistent";
      for (int frame = 1; frame <= 300; ++frame) {
        store->SetInt("CoinAmount", frame);
        store->SetString("Skin", std::string(static_cast<size_t>(frame % 7) * 500, 'x'));
        store->CommitFrame();
      }
    }
    if (!log.entries().empty()) return "logged: " + log.entries().front().text;
    return "";
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("CoinAmount"), 300);
}

// Every frame that changes a value is one commit. The log of commits is folded back into the database
// every few dozen and cut back after a large frame, so it stays small however long the game runs.
TEST(PrefsStore, TheWriteAheadLogStaysSmallOverThousandsOfFrames) {
  TempDir dir;
  auto store = PrefsStore::Open(dir.path());
  ASSERT_TRUE(store->persistent());
  std::filesystem::path wal = dir.path() / "prefs.sqlite3-wal";
  uintmax_t largest = 0;
  for (int frame = 1; frame <= 3000; ++frame) {
    store->SetInt("CoinAmount", frame);
    store->CommitFrame();
    largest = std::max(largest, std::filesystem::file_size(wal));
  }
  EXPECT_LT(largest, 200u * 1024) << "bytes at most in the write-ahead log over 3000 frames";

  // One frame that writes a lot grows the log for a moment; later frames bring it back.
  for (int k = 0; k < 20000; ++k)
    store->SetString("Item" + std::to_string(k) + "IsReceived", "a value long enough to fill pages");
  store->CommitFrame();
  EXPECT_GT(std::filesystem::file_size(wal), 1024u * 1024);
  for (int frame = 1; frame <= 100; ++frame) {
    store->SetInt("CoinAmount", frame);
    store->CommitFrame();
  }
  EXPECT_LT(std::filesystem::file_size(wal), 200u * 1024);
}

}  // namespace
}  // namespace engine::testing
