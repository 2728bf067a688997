// The item framework in a level scene built from the shipped content: a won try goes from the reward
// multiplier to the gift panel and only then to the next level; the shop's tabs are all concrete tabs.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/economy/items/example_shop_tab.h"
#include "game/economy/items/gift_progress_update_panel.h"
#include "game/economy/items/gifts_queue.h"
#include "game/economy/items/shop_viewer.h"
#include "game/framework/observer.h"
#include "game/framework/start_on_click.h"
#include "game/scenes/game_scenes.h"
#include "game/ui/level_end/reward_multiplier_panel.h"
#include "shipped_content.h"

namespace game {
namespace {

using testing::ShippedContent;

// Loads the first queued level in its constructor, so each test starts on the pre-play screen with
// the try not yet begun.
class ItemFlowTest : public ::testing::Test {
 protected:
  ItemFlowTest() {
    GameScenes::Register(test.world().scenes(), ShippedContent());
    test.LoadScene(First());
    test.Step(2);
  }
  static std::string First() { return ShippedContent()->queue->levels[0].sceneName; }
  template <class T>
  T& Find() {
    // Returns a reference, so a missing object is reported by throwing; GoogleTest turns the
    // exception into a failure of the running test.
    T* found = test.world().FindObjectOfType<T>();
    if (!found) throw std::runtime_error("not in the scene");
    return *found;
  }
  void Start() {
    engine::UiDriver(test.world()).Tap(*Find<StartOnClick>().GetComponent<engine::Button>());
    test.Step(2);
  }

  engine::testing::TestWorld test;
};

TEST_F(ItemFlowTest, AWonTryShowsTheGiftPanelAfterTheMultiplierAndLoadsTheNextLevelWhenItCloses) {
  auto& viewer = Find<ShopViewer>();
  auto& gift = Find<GiftProgressUpdatePanel>();
  const std::string firstGift = gift.NextGift()->Name();
  // Counting the events, not just noting them, lets the test catch a report or a load that comes
  // twice or too early.
  int finished = 0, loads = 0;
  Observer::Instance().OnFinishTry.Add([&finished](bool, int) { ++finished; });
  Observer::Instance().OnLoadNextScene.Add([&loads] { ++loads; });
  Start();
  EXPECT_FALSE(viewer.gameObject().activeInHierarchy()) << "the shop belongs to the pre-play screen";
  Observer::Instance().CallOnWinLevel();

  auto& multiplier = Find<Templates::UI::RewardMultiplier::RewardMultiplierPanel>();
  // The decline button appears some time after the panel, so the test waits until it is active
  // before tapping it.
  ASSERT_TRUE(
      test.StepUntil([&] { return multiplier.noThanksButton->gameObject().activeInHierarchy(); }, 10));
  engine::UiDriver(test.world()).Tap(*multiplier.noThanksButton);
  test.Step(2);
  EXPECT_EQ(finished, 1) << "the try is reported when the multiplier closes";
  // The order matters here: the try is already reported, but the next scene must wait until the
  // gift panel has been answered.
  EXPECT_EQ(loads, 0) << "the gift panel comes first";
  ASSERT_TRUE(gift.shown());
  EXPECT_TRUE(gift._panelContainer->activeInHierarchy());
  EXPECT_FALSE(multiplier.gameObject().activeInHierarchy()) << "the answered offer makes room for the gift";
  EXPECT_FALSE(multiplier.noThanksButton->gameObject().activeInHierarchy());
  // The won try must also have moved the first gift forward, not just opened its panel.
  EXPECT_GT(GiftsQueue::Instance().Items().front().ReceiveProgress(), 0);

  // The first gift can be boosted: the offer waits for an answer, here the decline.
  ASSERT_TRUE(gift._boostPanel->gameObject().activeInHierarchy()) << firstGift;
  ASSERT_TRUE(
      test.StepUntil([&] { return gift._boostPanel->noThanksButton->gameObject().activeInHierarchy(); }, 5));
  engine::UiDriver(test.world()).Tap(*gift._boostPanel->noThanksButton);
  // Once the scene changes, only the counter is read, because viewer, gift and multiplier were
  // found in the scene that was left.
  ASSERT_TRUE(test.StepUntil([&] { return test.world().activeScene().name() != First(); }, 2));
  EXPECT_EQ(loads, 1);
}

TEST_F(ItemFlowTest, EveryShopTabOfTheSceneIsAConcreteTab) {
  auto& viewer = Find<ShopViewer>();
  engine::UiDriver(test.world()).Tap(*viewer.open);
  test.Step(2);
  ASSERT_TRUE(viewer.opened());
  const auto tabs = test.world().FindObjectsOfType<UniversalShopTab>();
  // Matching the count against the content keeps the loop below from passing on an empty or
  // partial list of tabs.
  ASSERT_EQ(tabs.size(), ShippedContent()->items.tabs.size());
  for (UniversalShopTab* tab : tabs)
    EXPECT_NE(dynamic_cast<ExampleShopTab*>(tab), nullptr) << tab->name();
}

}  // namespace
}  // namespace game
