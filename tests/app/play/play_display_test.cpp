// `vellix play` where no window can be shown stops with one line and status 1, and plays no frame: without a
// display it opens nothing at all; a display that cannot be reached fails at once instead of an offscreen
// window that nobody sees and nothing closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/play/play_command.h"
#include "engine/support/temp_dir.h"
#include "scoped_env.h"

namespace app {
namespace {

using engine::testing::TempDir;
using testing::ScopedEnv;

TEST(PlayDisplay, WithoutAUsableDisplayPlayStopsWithOneLine) {
  struct Case {
    const char* display;
    std::string says;
    bool opensTheDataDirectory;
  };
  const Case cases[] = {
      {nullptr, "vellix play: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)",
       false},
      {":4321", "vellix: render: no video: x11 not available", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    ScopedEnv display("DISPLAY", c.display);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    TempDir dir;
    PlayCommand::Options options;
    options.dataDir = dir.path() / "data";
    options.play.frames = 1;
    std::ostringstream err;
    PlayCommand::Outcome outcome = PlayCommand::Run(options, err);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.result.frames, 0);
    EXPECT_EQ(err.str().rfind(c.says, 0), 0u) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";
    EXPECT_EQ(std::filesystem::exists(options.dataDir), c.opensTheDataDirectory);
  }
}

}  // namespace
}  // namespace app
