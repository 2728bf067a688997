/*
 * Runs FileLogSink on real paths in a temporary directory and checks what ends up in the log file
 * and in the old one beside it. The sink picks up lines written through the global Log while it
 * exists, so the rotation tests put it in an inner block and read the files after it is gone.
 * Console output is switched off around the writes and has to be switched on again.
 */
#include "engine/log/file_log_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log_capture.h"
#include "support/temp_dir.h"

namespace engine::testing {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each line is "[info] line NN\n": 15 bytes.
void WriteLines(int from, int to) {
  // Both ends are included, and the number is not padded, so the 15 bytes hold for two-digit
  // numbers.
  for (int n = from; n <= to; ++n)
    Log::Info("line " + std::to_string(n));
}

// Lines written to a pipe nobody reads would stop the game once the pipe is full.
TEST(FileLogSink, APipeAtTheLogsPathIsNotWrittenAndLinesGoToTheConsoleOnly) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "vellix.log";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Has to exist before the sink, whose constructor logs the complaint checked below.
  LogCapture log;
  FileLogSink sink(file, 1 << 20);
  EXPECT_TRUE(log.Contains("log: cannot write the log file " + file.string()));
  Log::SetConsoleEnabled(false);
  WriteLines(10, 5009);  // 75,000 bytes: more than a pipe holds
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Info), 5000);
}

TEST(FileLogSink, AFullLogBecomesTheOldOneAndOnlyOneOldOneIsKept) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "vellix.log";
  Log::SetConsoleEnabled(false);
  {
    // Ten lines fill the file, so 20 to 29 go to a second and 30 to 34 to a third; the second
    // rotation replaces the old file holding 10 to 19.
    FileLogSink sink(file, 150);
    WriteLines(10, 19);  // 150 bytes: full
    WriteLines(20, 29);
    WriteLines(30, 34);
  }
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(ReadText(file),
            "[info] line 30\n[info] line 31\n[info] line 32\n[info] line 33\n[info] line 34\n");
  std::string old = ReadText(FileLogSink::OldFile(file));
  EXPECT_EQ(old.rfind("[info] line 20\n", 0), 0u) << old;
  EXPECT_NE(old.find("[info] line 29\n"), std::string::npos) << old;
  EXPECT_EQ(old.find("line 19"), std::string::npos) << "the file before it is gone";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "vellix.log.2"));
}

TEST(FileLogSink, ALogLeftFullByEarlierRunsIsRotatedAtOpen) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "vellix.log";
  // The temporary stream closes at the end of this statement, leaving 201 bytes on disk, over the
  // limit of 150.
  std::ofstream(file) << std::string(200, 'x') << "\n";
  Log::SetConsoleEnabled(false);
  {
    FileLogSink sink(file, 150);
    Log::Info("new run");
  }
  {
    FileLogSink sink(file, 150);
    Log::Info("next run");
  }
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(ReadText(file), "[info] new run\n[info] next run\n") << "a file under the size is appended to";
  EXPECT_EQ(ReadText(FileLogSink::OldFile(file)), std::string(200, 'x') + "\n");
}

}  // namespace
}  // namespace engine::testing
