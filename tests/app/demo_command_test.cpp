/*
 * Plays the demo from start to end in a temporary data folder and checks the outcome it returns,
 * the captured log, the log file and the printed summary. A second test runs the demo twice on one
 * folder, which works only because the progress saved by the first run is read by the second. The
 * fixture supplies that folder and silences the console log while a test runs.
 */
#include "app/demo_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log_capture.h"
#include "engine/support/temp_dir.h"

namespace app {
namespace {

using engine::LogCapture;
using engine::testing::TempDir;

class DemoCommandTest : public ::testing::Test {
 protected:
  // The old setting is read in the initializer list, before the body turns the console off, so the
  // destructor can put it back.
  DemoCommandTest() : consoleWasEnabled_(engine::Log::consoleEnabled()) {
    engine::Log::SetConsoleEnabled(false);
  }
  ~DemoCommandTest() override { engine::Log::SetConsoleEnabled(consoleWasEnabled_); }

  // Gives the same folder at each call within a test, so a second run finds what the first saved.
  DemoCommand::Options Options() const {
    DemoCommand::Options options;
    options.dataDir = dir_.path() / "data";
    options.seed = 5;
    return options;
  }

  TempDir dir_;
  bool consoleWasEnabled_;
};

TEST_F(DemoCommandTest, WinsThreeLevelsThroughTheHubAndLogsEachStep) {
  LogCapture log;
  DemoCommand::Outcome outcome = DemoCommand::Run(Options());
  ASSERT_TRUE(outcome.finished);
  ASSERT_EQ(outcome.report.wins.size(), 3u);
  const char* scenes[] = {"Tutorial", "Harbour", "HarbourBonus"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(outcome.report.wins[static_cast<size_t>(i)].sceneName, scenes[i]);
    EXPECT_EQ(outcome.report.wins[static_cast<size_t>(i)].displayNumber, i + 1);
    EXPECT_EQ(outcome.report.wins[static_cast<size_t>(i)].eaten, 10);
  }
  EXPECT_EQ(log.Count("OnStartGame"), 3);
  EXPECT_EQ(log.Count("OnWinLevel"), 3);
  EXPECT_EQ(log.Count("OnLoadNextLevel"), 3);
  EXPECT_EQ(log.Count("Demo: the creature eats target 10 of 10"), 3);
  // Three levels with ten targets each.
  EXPECT_EQ(log.CountContaining("Demo: the creature eats target"), 30);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0);

  std::ifstream file(Options().dataDir / "vellix.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("[info] OnWinLevel"), std::string::npos);

  std::ostringstream summary;
  DemoCommand::PrintSummary(Options(), outcome, summary);
  EXPECT_NE(summary.str().find("3 levels won"), std::string::npos) << summary.str();
}

TEST_F(DemoCommandTest, TheNextRunGoesOnFromTheSavedLevel) {
  DemoCommand::Outcome first = DemoCommand::Run(Options());
  EXPECT_EQ(first.report.nextSceneName, "FortressBoss");
  EXPECT_EQ(first.report.nextDisplayNumber, 3) << "the bonus level does not advance the shown number";
  DemoCommand::Outcome second = DemoCommand::Run(Options());
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(second.report.wins.front().sceneName, "FortressBoss");
  EXPECT_EQ(second.report.wins.front().displayNumber, 3);
  // The shown numbers go on from the saved 3 and end at 5.
  EXPECT_EQ(second.report.wins.back().displayNumber, 5);
}

}  // namespace
}  // namespace app
