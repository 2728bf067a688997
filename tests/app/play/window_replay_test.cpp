// A try recorded in the window, on the OS clock with the built-in player steering, played back headless:
// the same try lines and the same world digest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/play/play_command.h"
#include "app/replay/replay_command.h"
#include "engine/support/temp_dir.h"
#include "render/support/virtual_display.h"

namespace app {
namespace {

using engine::testing::TempDir;

TEST(WindowReplay, AWindowRecordingReplaysHeadlessToTheSameState) {
  REQUIRE_DISPLAY();
  TempDir dir;
  PlayCommand::Options options;
  options.dataDir = dir.path() / "data";
  options.play.autoplay = true;
  options.play.frames = 400;
  options.play.record = dir.path() / "window.replay";
  std::ostringstream out, err;
  PlayCommand::Outcome played = PlayCommand::Run(options, out, err);
  ASSERT_EQ(played.exitCode, 0) << err.str();
  ASSERT_EQ(played.result.frames, 400);

  std::ifstream in(options.play.record, std::ios::binary);
  const std::string recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = recording.rfind("\ndigest ");
  ASSERT_NE(at, std::string::npos);
  const std::string digest = recording.substr(at + 8, 16);

  std::ostringstream replayOut, replayErr;
  EXPECT_EQ(ReplayCommand::Run(options.play.record, {}, replayOut, replayErr), 0) << replayErr.str();
  EXPECT_NE(replayOut.str().find("replay: 400 frames, world digest " + digest), std::string::npos)
      << replayOut.str();
}

}  // namespace
}  // namespace app
