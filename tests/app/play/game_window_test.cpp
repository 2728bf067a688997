// The game in its window under a virtual X server: a synthetic mouse click presses the level's start
// button, the real executable, played by the built-in player, writes a screenshot of the level and its
// HUD, and a launch without a sound device says so in one line.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/support/temp_dir.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/content/game_content.h"
#include "game/framework/observer.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"
#include "render/play_session.h"
#include "render/screenshot.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace app {
namespace {

using engine::testing::TempDir;
using engine::testing::TestWorld;
using render::PixelImage;
using render::PlayOptions;
using render::PlayResult;
using render::PlaySession;
using render::Screenshot;
using render::testing::Click;
using render::testing::PushMouse;

// The game's scenes in a world on the virtual clock, played unpaced one 1/60 s frame at a time.
class GameWindowTest : public ::testing::Test {
 protected:
  TestWorld test_;
  PlayOptions options_;
  int frame_ = 0;
};

TEST_F(GameWindowTest, AMouseClickOnTheGamesStartButtonLaunchesTheTry) {
  REQUIRE_DISPLAY();
  auto content = std::make_shared<const game::GameContent>(
      game::GameContent::Load(game::GameContent::BuiltInDirectory()));
  game::GameScenes::Register(test_.world().scenes(), content);
  options_.paced = false;
  bool launchedBefore = true;
  bool launched = false;
  options_.beforeFrame = [&](engine::World& world) {
    test_.clock().Advance(test_.frameTime());
    ++frame_;
    engine::UiDriver ui(world);
    auto* hub = world.FindObjectOfType<game::Observer>();
    if (frame_ == 4) {
      launchedBefore = hub && hub->IsGameLaunched;
      engine::Button* start = ui.Find<engine::Button>("StartButton");
      ASSERT_NE(start, nullptr);
      const engine::Vec2 centre = engine::UiDriver::ScreenCentre(*start);
      Click({centre.x, static_cast<float>(world.input().screenHeight()) - centre.y});
    }
    if (frame_ == 8) launched = hub && hub->IsGameLaunched;
  };
  options_.frames = 9;
  PlaySession session(test_.world(), options_);
  test_.LoadScene(std::string(game::LaunchScene::kName));
  PlayResult result = session.Run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(launchedBefore);
  EXPECT_TRUE(launched) << "the hub reports the try launched";
}

// Mean colour of a pixel rectangle.
std::array<double, 3> Mean(const PixelImage& image, int x0, int y0, int x1, int y1) {
  std::array<double, 3> sum{};
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const size_t at =
          (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
      for (size_t c = 0; c < 3; ++c)
        sum[c] += image.rgba[at + c];
      ++count;
    }
  }
  for (double& channel : sum)
    channel /= count;
  return sum;
}

// The executable next to this test program: <build>/tests/app_tests -> <build>/app/vellix.
std::filesystem::path VellixExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "vellix";
}

// Runs `<environment> vellix play <arguments>` with its data in <dir>/data and its console in
// <dir>/console.txt; the exit status, or -1 when it did not exit by itself.
int RunPlay(const std::string& environment, const std::string& arguments, const std::filesystem::path& dir) {
  const std::filesystem::path vellix = VellixExecutable();
  if (!std::filesystem::exists(vellix)) {
    ADD_FAILURE() << "build the vellix executable first: " << vellix;
    return -1;
  }
  const std::string command = environment + " " + vellix.string() + " play " + arguments + " --data-dir " +
                              (dir / "data").string() + " > " + (dir / "console.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayCommand, AnAutoplayedLevelWritesAScreenshotWithTheHudOverTheGround) {
  REQUIRE_DISPLAY();
  TempDir dir;
  const std::filesystem::path shot = dir.path() / "shot.png";
  ASSERT_EQ(RunPlay("", "--autoplay --steady-frames --frames 300 --screenshot " + shot.string(), dir.path()),
            0)
      << "see " << dir.path() / "console.txt";

  std::optional<PixelImage> image = Screenshot::ReadPng(shot);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);
  // Not one flat colour: many distinct colours across the frame.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < image->rgba.size(); i += 4 * 37)
    colours.insert(
        static_cast<uint32_t>(image->rgba[i] | image->rgba[i + 1] << 8 | image->rgba[i + 2] << 16));
  EXPECT_GT(colours.size(), 50u);
  // The health bar's red fill (in the top row right of the pause button: canvas units 276 .. 500 across and
  // 51 .. 85 down at 1080 x 1920 -> pixels 138 .. 250 and 25 .. 42 in the 540 x 960 window) against the
  // ground of the lower screen.
  std::array<double, 3> hud = Mean(*image, 150, 29, 240, 39);
  std::array<double, 3> ground = Mean(*image, 0, 880, 540, 960);
  double difference = 0;
  for (size_t c = 0; c < 3; ++c)
    difference += std::abs(hud[c] - ground[c]);
  EXPECT_GT(difference, 60) << "HUD " << hud[0] << "," << hud[1] << "," << hud[2] << " ground " << ground[0]
                            << "," << ground[1] << "," << ground[2];
}

// Every line of a text file.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(PlayCommand, AWindowLaunchWithoutASoundDeviceSaysSoInOneLine) {
  REQUIRE_DISPLAY();
  TempDir dir;
  // The sound library's own driver, asked for a device that is not there: it fails as on a machine
  // without a sound card, and would print its own error lines.
  ASSERT_EQ(RunPlay("SDL_AUDIODRIVER=alsa AUDIODEV=vellix-no-such-device", "--scene showcase --frames 3",
                    dir.path()),
            0);
  std::vector<std::string> aboutSound;
  for (const std::string& line : Lines(dir.path() / "console.txt")) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.find("audio") != std::string::npos || lower.find("sound") != std::string::npos ||
        lower.find("alsa") != std::string::npos || lower.find("pcm") != std::string::npos)
      aboutSound.push_back(line);
  }
  ASSERT_EQ(aboutSound.size(), 1u) << ::testing::PrintToString(aboutSound);
  EXPECT_NE(aboutSound[0].find("no audio device: sound off"), std::string::npos) << aboutSound[0];
}

}  // namespace
}  // namespace app
