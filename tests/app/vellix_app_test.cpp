/*
 * Starts the whole program through its Main with a command line, under conditions that keep it
 * from using its data directory normally: another holder has it open, or files may not grow past a
 * limit. The first test redirects the C++ streams within the test process. The second needs a
 * child process, because the size limit, the output descriptors and the signal setting apply to a
 * whole process and would disturb the tests that follow. Both check the exit status and that the
 * problem is reported once.
 */
#include "app/vellix_app.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/support/child_process.h"
#include "engine/support/file_text.h"
#include "engine/support/temp_dir.h"

namespace app {
namespace {

using engine::testing::FileText;
using engine::testing::InChildProcess;
using engine::testing::TempDir;

TEST(VellixApp, ASecondGameOnADataDirectoryInUseStopsWithOneLineNamingIt) {
  TempDir dir;
  // The open store plays the part of the first game. It has to live until Main has returned, or
  // the directory would no longer be in use.
  auto first = engine::PrefsStore::Open(dir.path());
  std::string dataDir = dir.path().string();
  const char* argv[] = {"vellix", "--data-dir", dataDir.c_str(), "sim", "--tries", "1"};
  std::ostringstream out, err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  int status = VellixApp::Main(6, argv);
  // The old buffers go back before the first check, so test failures print normally and the
  // streams never point at out and err after those are destroyed.
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "") << "no try is played";
  EXPECT_EQ(
      err.str().rfind("vellix: the data directory " + dataDir + " is in use by another process (pid ", 0), 0u)
      << err.str();
  EXPECT_NE(err.str().find("pass --data-dir with another directory\n"), std::string::npos) << err.str();
  std::string text = err.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// A limit too small even for the store's side files: the game plays on in memory and says why, once,
// instead of dying of the signal without a word.
TEST(VellixApp, UnderAFileSizeLimitTheGamePlaysOnAndSaysOnceThatItCannotSave) {
  TempDir dir;
  std::string dataDir = (dir.path() / "data").string();
  // The child reports by the string it returns: empty for success, otherwise the step that failed,
  // which the check after it then prints.
  std::string report = InChildProcess([&]() -> std::string {
    int out = open((dir.path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((dir.path() / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptors 1 and 2 themselves are replaced, so output is caught whether it comes through
    // the C++ streams, stdio or direct writes.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) return "cannot redirect the output";
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowering the soft limit needs no privileges. It holds for each file the process writes, so
    // out.txt and err.txt must stay under 16 KiB as well.
    limit.rlim_cur = 16 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot set the limit";
    engine::Log::SetConsoleEnabled(true);
    // As a new process starts, whatever an earlier test in this one set.
    std::signal(SIGXFSZ, SIG_DFL);
    const char* argv[] = {"vellix", "--data-dir", dataDir.c_str(), "sim", "--tries", "2"};
    int status = VellixApp::Main(6, argv);
    // Both kinds of buffers are emptied while the child is still running, so the files are
    // complete however it ends.
    std::cout.flush();
    std::fflush(nullptr);
    return status == 0 ? "" : "exit status " + std::to_string(status);
  });
  EXPECT_EQ(report, "");
  std::string out = FileText(dir.path() / "out.txt");
  std::string err = FileText(dir.path() / "err.txt");
  EXPECT_NE(out.find("summary: 2 tries"), std::string::npos) << out;
  size_t line = err.find("[error] prefs: cannot write the preference database in " + dataDir);
  ASSERT_NE(line, std::string::npos) << err;
  // This is the system's text for EFBIG. A write past the limit returns that error only if SIGXFSZ
  // is ignored, blocked or handled, because the default action of the signal ends the process.
  EXPECT_NE(err.find("File too large", line), std::string::npos) << err;
  // The search starts just after the error found above, so a second error of whatever kind fails
  // the test.
  EXPECT_EQ(err.find("[error]", line + 1), std::string::npos) << "one line: " << err;
}

}  // namespace
}  // namespace app
