// The window front end under a virtual X server: synthetic SDL mouse events press the showcase's UI and
// debug GUI buttons, the pause button pauses, SDL_QUIT ends the loop, listed frames become screenshots, the
// same drawing runs on an OpenGL ES context, and a crowded scene keeps the 3D pass within its draw-call
// budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/log/log_capture.h"
#include "engine/support/temp_dir.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/debug_gui_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_driver.h"
#include "render/pause_menu.h"
#include "render/play_session.h"
#include "render/screenshot.h"
#include "render/showcase/showcase_hud.h"
#include "render/showcase/showcase_scene.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace render {
namespace {

using engine::testing::TestWorld;
using testing::Click;
using testing::PushFinger;
using testing::PushMouse;

// A showcase world on the virtual clock, played unpaced one 1/60 s frame at a time.
class PlayWindowTest : public ::testing::Test {
 protected:
  void Open(ShowcaseSettings settings = {}) {
    ShowcaseScene::Register(test_.world().scenes(), settings);
    PlayOptions options;
    options.paced = false;
    options.beforeFrame = [this](engine::World& world) {
      test_.clock().Advance(test_.frameTime());
      ++frame_;
      if (onFrame_) onFrame_(world, frame_);
    };
    options_ = options;
  }
  PlayResult Play(int frames) {
    options_.frames = frames;
    PlaySession session(test_.world(), options_);
    test_.LoadScene(ShowcaseScene::kSceneName);
    return session.Run();
  }

  TestWorld test_;
  PlayOptions options_;
  int frame_ = 0;
  std::function<void(engine::World&, int)> onFrame_;
};

TEST_F(PlayWindowTest, MouseClicksPressTheStartButtonAndTheDebugGuiBeforeTheGame) {
  REQUIRE_DISPLAY();
  Open();
  int clicks = 0;
  ShowcaseHud* hud = nullptr;
  bool joystickTouchedByGuiPress = false;
  onFrame_ = [&](engine::World& world, int frame) {
    engine::UiDriver ui(world);
    hud = world.FindObjectOfType<ShowcaseHud>();
    const float height = static_cast<float>(world.input().screenHeight());
    if (frame == 3) {
      engine::Button* start = ui.Find<engine::Button>("StartButton");
      ASSERT_NE(start, nullptr);
      start->onClick.AddListener([&clicks] { ++clicks; });
      const engine::Vec2 centre = engine::UiDriver::ScreenCentre(*start);
      Click({centre.x, height - centre.y});  // window rows grow downwards
    }
    if (frame == 8) {
      auto found = world.System<engine::DebugGuiSystem>().Find(ShowcaseHud::kShakeLabel);
      ASSERT_EQ(found.size(), 1u);
      const engine::GuiRect& r = found.front()->rect;
      PushMouse(SDL_MOUSEBUTTONDOWN, {r.x + r.width / 2, r.y + r.height / 2});
    }
    if (frame == 10) {
      // The press went to the debug GUI: the game's joystick never saw it.
      joystickTouchedByGuiPress =
          world.FindObjectOfType<engine::Joystick>()->pressed() || world.input().pointerHeld();
      PushMouse(SDL_MOUSEBUTTONUP, {100, 100});
    }
  };
  PlayResult result = Play(14);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->started());
  EXPECT_EQ(hud->shakePresses(), 1);
  EXPECT_FALSE(joystickTouchedByGuiPress);
}

// At a phone's size a finger tap on the pause button pauses (and the game never feels it); a mouse click
// on Resume goes on.
TEST_F(PlayWindowTest, ATapOnThePauseButtonPausesAndResumeGoesOn) {
  REQUIRE_DISPLAY();
  Open();
  options_.window.width = 720;
  options_.window.height = 1280;
  const PauseMenu::Layout layout = PauseMenu::LayoutFor({720, 1280});
  float scaleWhilePaused = -1, scaleAfter = -1;
  bool gameSawThePress = true;
  onFrame_ = [&](engine::World& world, int frame) {
    const engine::Vec2 button = (layout.pauseButton.min + layout.pauseButton.max) * 0.5f;
    if (frame == 3) PushFinger(SDL_FINGERDOWN, {button.x / 720, button.y / 1280});
    if (frame == 4) PushFinger(SDL_FINGERUP, {button.x / 720, button.y / 1280});
    if (frame == 6) {
      scaleWhilePaused = world.time().timeScale();
      gameSawThePress = world.input().touchCount() > 0 || world.input().pointerUp() ||
                        world.FindObjectOfType<engine::Joystick>()->pressed();
      const PauseMenu::Box& resume = layout.items[static_cast<size_t>(PauseMenu::Item::Resume)];
      Click((resume.min + resume.max) * 0.5f);
    }
    if (frame == 9) scaleAfter = world.time().timeScale();
  };
  PlayResult result = Play(10);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(scaleWhilePaused, 0);
  EXPECT_FALSE(gameSawThePress);
  EXPECT_EQ(scaleAfter, 1);
}

TEST_F(PlayWindowTest, QuitEventEndsTheLoopWithStatusZero) {
  REQUIRE_DISPLAY();
  Open();
  onFrame_ = [](engine::World&, int frame) {
    if (frame != 5) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  };
  PlayResult result = Play(0);  // unbounded: only the quit ends it
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.frames, 5);
}

TEST_F(PlayWindowTest, CrowdedSceneStaysWithinTheDrawCallBudget) {
  REQUIRE_DISPLAY();
  Open({.crowd = 600, .extraFountains = 3});
  PlayResult result = Play(6);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_GE(result.lastFrame.meshes, 600);
  EXPECT_GT(result.lastFrame.particles, 0);
  EXPECT_GT(result.lastFrame.tentacleSegments, 0);
  EXPECT_GE(result.lastFrame.instances, result.lastFrame.meshes);
  EXPECT_GT(result.maxDrawCalls3d, 5);
  EXPECT_LE(result.maxDrawCalls3d, 64);
}

// Distinct colours over a sample of the image's pixels.
size_t Colours(const PixelImage& image) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < image.rgba.size(); i += 4 * 53)
    colours.insert(static_cast<uint32_t>(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16));
  return colours.size();
}

TEST_F(PlayWindowTest, ListedFramesEachWriteAScreenshotAndAFrameNeverReachedFailsTheRun) {
  REQUIRE_DISPLAY();
  Open();
  engine::testing::TempDir dir;
  options_.screenshot = dir.path() / "shot.png";
  options_.screenshotFrames = {2, 5};
  PlayResult result = Play(6);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.screenshotsWritten, 2);
  for (const char* name : {"shot-2.png", "shot-5.png"}) {
    std::optional<PixelImage> image = Screenshot::ReadPng(dir.path() / name);
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width, options_.window.width);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png")) << "the listed frames replace the last one";

  options_.screenshotFrames = {3, 40};
  engine::LogCapture log;
  result = Play(4);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot-3.png"));
  EXPECT_TRUE(log.Contains("before the screenshot of frame 40"));
}

TEST_F(PlayWindowTest, TheSceneDrawsOnAnOpenGlEsContext) {
  REQUIRE_DISPLAY();
  Open();
  engine::testing::TempDir dir;
  options_.window.gles = true;
  options_.screenshot = dir.path() / "es.png";
  engine::LogCapture log;
  PlayResult result = Play(4);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_TRUE(log.Contains("render: OpenGL ES 3.")) << "the context is ES";
  EXPECT_GT(result.lastFrame.drawCalls3d, 5);
  EXPECT_GT(result.lastFrame.tentacleSegments, 0);
  std::optional<PixelImage> image = Screenshot::ReadPng(options_.screenshot);
  ASSERT_TRUE(image);
  EXPECT_GT(Colours(*image), 40u) << "the sky, the ground, the creature and the UI, not one flat colour";
}

// Mean colour of the pixel row `y` (0 at the top).
engine::Vec3 RowColour(const PixelImage& image, int y) {
  engine::Vec3 sum(0);
  for (int x = 0; x < image.width; ++x) {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    sum += engine::Vec3(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]) / 255.0f;
  }
  return sum / static_cast<float>(image.width);
}

// An empty world seen from eye height looking at the horizon: the sky above fades from the horizon colour
// up to the sky colour, the plain ground below melts into the horizon, and a theme's colours take over.
TEST(SceneLook, TheSkyFadesUpFromTheHorizonAndTheGroundColourComesFromTheTheme) {
  REQUIRE_DISPLAY();
  engine::testing::TempDir dir;
  SceneRendererSettings theme;
  theme.groundColor = {0.8f, 0.2f, 0.1f, 1};
  theme.horizonColor = {0.9f, 0.9f, 0.7f, 1};
  theme.skyColor = {0.1f, 0.3f, 0.9f, 1};
  for (const SceneRendererSettings& look : {SceneRendererSettings{}, theme}) {
    TestWorld test;
    test.world().scenes().Add("Horizon", [](engine::World& world) {
      engine::GameObject& eye = world.CreateObject("Camera");
      eye.SetTag("MainCamera");
      eye.transform().SetPosition({0, 2, 0});
      eye.AddComponent<engine::Camera>();
    });
    PlayOptions options;
    options.paced = false;
    options.frames = 2;
    options.look = look;
    options.screenshot = dir.path() / "horizon.png";
    options.beforeFrame = [&test](engine::World&) { test.clock().Advance(test.frameTime()); };
    {
      PlaySession session(test.world(), options);
      test.LoadScene("Horizon");
      ASSERT_EQ(session.Run().exitCode, 0);
    }
    std::optional<PixelImage> image = Screenshot::ReadPng(options.screenshot);
    ASSERT_TRUE(image);
    const engine::Vec3 top = RowColour(*image, 0), horizon = RowColour(*image, image->height / 2 - 2);
    const engine::Vec3 bottom = RowColour(*image, image->height - 1);
    const engine::Vec3 sky(look.skyColor.r, look.skyColor.g, look.skyColor.b);
    const engine::Vec3 far(look.horizonColor.r, look.horizonColor.g, look.horizonColor.b);
    EXPECT_LT(glm::distance(top, sky), glm::distance(horizon, sky)) << "bluer upward";
    EXPECT_LT(glm::distance(horizon, far), 0.08f) << "the horizon's colour at eye height";
    // Near the eye the ground shows its own colour (lit), not the horizon's.
    const engine::Vec3 ground(look.groundColor.r, look.groundColor.g, look.groundColor.b);
    EXPECT_LT(glm::distance(glm::normalize(bottom), glm::normalize(ground)), 0.1f)
        << bottom.x << "," << bottom.y << "," << bottom.z;
  }
}

}  // namespace
}  // namespace render
