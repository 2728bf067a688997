// The item shop in its window under a virtual X server: synthetic mouse clicks open the shop, pick the
// hats tab and a hat, buy it for coins and put it on, and the creature wears it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/content/game_content.h"
#include "game/economy/items/equipped_items_view.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"
#include "render/play_session.h"
#include "render/support/virtual_display.h"
#include "render/support/window_input.h"

namespace app {
namespace {

using render::testing::Click;

TEST(ItemShopWindowTest, MouseClicksBuyAHatForCoinsAndTheCreatureWearsIt) {
  REQUIRE_DISPLAY();
  engine::testing::TestWorld test;
  auto content = std::make_shared<const game::GameContent>(
      game::GameContent::Load(game::GameContent::BuiltInDirectory()));
  game::GameScenes::Register(test.world().scenes(), content);
  engine::PlayerPrefs::SetInt("CoinAmount", 500);
  // Open, the hats tab, the cap, buy, equip: one click every fourth frame from frame 5.
  const std::vector<std::string> clicks = {"ItemShopButton", "TabHats", "Cap", "BuyButton", "EquipButton"};
  render::PlayOptions options;
  options.paced = false;
  options.frames = 5 + 4 * static_cast<int>(clicks.size()) + 4;
  std::vector<std::string> missed;
  std::vector<std::string> worn;
  int frame = 0;
  options.beforeFrame = [&](engine::World& world) {
    test.clock().Advance(test.frameTime());
    ++frame;
    const int step = (frame - 5) / 4;
    if (frame >= 5 && (frame - 5) % 4 == 0 && step < static_cast<int>(clicks.size())) {
      auto* button = engine::UiDriver(world).Find<engine::Button>(clicks[static_cast<size_t>(step)]);
      if (!button || !button->gameObject().activeInHierarchy()) {
        missed.push_back(clicks[static_cast<size_t>(step)]);
        return;
      }
      const engine::Vec2 centre = engine::UiDriver::ScreenCentre(*button);
      Click({centre.x, static_cast<float>(world.input().screenHeight()) - centre.y});
    }
    if (auto* view = world.FindObjectOfType<game::EquippedItemsView>()) worn = view->Worn();
  };
  render::PlaySession session(test.world(), options);
  test.LoadScene(std::string(game::LaunchScene::kName));
  EXPECT_EQ(session.Run().exitCode, 0);
  EXPECT_TRUE(missed.empty()) << missed.front();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CapIsUnlockedToUse", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CapIsEquipped", 0), 1);
  int price = 0;
  for (const game::ShopItemsGroup& group : content->items.shopGroups) {
    for (const game::ShopItemDataRef& entry : group.Items)
      if (entry->InventoryData->Name == "Cap") price = entry->PriceAmount;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CoinAmount", 0), 500 - price);
  EXPECT_EQ(worn, std::vector<std::string>{"Cap"});
}

}  // namespace
}  // namespace app
