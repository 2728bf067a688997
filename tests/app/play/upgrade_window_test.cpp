// The pre-play screen in its window under a virtual X server: a synthetic mouse click on an upgrade
// button buys the level, and the button's text and the creature change at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/content/game_content.h"
#include "game/creature/health.h"
#include "game/economy/upgrades/upgrade_button.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"
#include "render/play_session.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace app {
namespace {

using render::testing::Click;

// One hook, called before each of the twelve frames, does the work: the click goes in at frame 5
// and its effect is read at frame 10, which leaves the frames between for the input to arrive and
// the button to act.
TEST(UpgradeWindowTest, AMouseClickOnTheHealthUpgradeBuysTheNextLevel) {
  REQUIRE_DISPLAY();
  engine::testing::TestWorld test;
  auto content = std::make_shared<const game::GameContent>(
      game::GameContent::Load(game::GameContent::BuiltInDirectory()));
  game::GameScenes::Register(test.world().scenes(), content);
  // The balance is in place before the scene is loaded, and the last check subtracts the price
  // from this same 100.
  engine::PlayerPrefs::SetInt("CoinAmount", 100);
  render::PlayOptions options;
  options.paced = false;
  options.frames = 12;
  std::string before, after;
  int healthBefore = 0, healthAfter = 0;
  int frame = 0;
  options.beforeFrame = [&](engine::World& world) {
    test.clock().Advance(test.frameTime());
    ++frame;
    engine::UiDriver ui(world);
    auto* button = ui.Find<game::UpgradeButton>("HPUpgrade");
    auto* health = world.FindObjectOfType<game::Health>();
    if (frame == 5) {
      // A failed ASSERT in a lambda leaves the lambda and not the test, so the session runs on and
      // frame 10 has to test both pointers again.
      ASSERT_NE(button, nullptr);
      ASSERT_NE(health, nullptr);
      before = button->levelText->text();
      healthBefore = health->CurrentHealth();
      const engine::Vec2 centre = engine::UiDriver::ScreenCentre(*button);
      // The y axis is flipped for the click: on a screen 600 high, a centre at y 100 is clicked at
      // 500.
      Click({centre.x, static_cast<float>(world.input().screenHeight()) - centre.y});
    }
    if (frame == 10 && button && health) {
      after = button->levelText->text();
      healthAfter = health->CurrentHealth();
    }
  };
  render::PlaySession session(test.world(), options);
  test.LoadScene(std::string(game::LaunchScene::kName));
  EXPECT_EQ(session.Run().exitCode, 0);
  EXPECT_EQ(before, "Level 1");
  EXPECT_EQ(after, "Level 2");
  // The step of 2 is written out here while the price below is read from the content, so a change
  // to the health gained per level has to be made here too.
  EXPECT_EQ(healthAfter, healthBefore + 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CoinAmount", 0),
            100 - content->upgrades.healthUpgradeProgression[1].cost);
}

}  // namespace
}  // namespace app
