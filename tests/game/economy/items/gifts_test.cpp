// Gifts after won levels: the queue's progress per showing of the gift panel, receiving into the shop or
// the inventory, the boost and the one-video unlock offers, and every way a video can answer (paid,
// skipped, after the panel is gone, never); and the win-only finish queue that opens the panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/support/temp_dir.h"
#include "game/economy/items/finish_panels_queue.h"
#include "game/ui/level_end/reward_multiplier_panel.h"
#include "item_scene.h"

namespace game {
namespace {

using testing::ItemScene;
using testing::ItemSceneOptions;
using Status = GiftItem::GiftStatus;

class GiftsTest : public ::testing::Test {
 public:
  // Replaces the scene with a fresh one over the same saved data; before runs inside the new build
  // and can overwrite stored values. References taken from the old scene are invalid afterwards.
  void Build(std::function<void()> before = nullptr) {
    ItemSceneOptions options;
    options.before = std::move(before);
    // Saved, so a second build is the next level's scene of the same player.
    options.world.dataDir = dir_.path();
    // The old scene must go first: assigning alone would construct the new one while the old still
    // lives, with both on the same directory and singletons.
    scene_.reset();
    scene_ = std::make_unique<ItemScene>(options);
  }
  ItemScene& scene() { return *scene_; }
  GiftProgressUpdatePanel& panel() { return scene().giftPanel(); }
  // Searches the live queue by name. An unknown name throws, which fails the test instead of
  // checking the wrong gift.
  GiftItem& gift(const std::string& name) {
    for (GiftItem& item : GiftsQueue::Instance().Items()) {
      if (item.Name() == name) return item;
    }
    throw std::out_of_range(name);
  }
  // Counts each run of the close callback, so a test can tell a single close from a repeated one
  // or none.
  void Show() {
    panel().ShowPanel([this] { ++closes_; });
  }
  /// Real and game seconds pass.
  void Wait(double seconds) { scene().test.StepSeconds(seconds); }
  std::string Percent() { return panel()._nextGiftProgress->progressText->text(); }
  // An empty reference counts as not offered. The hierarchy flag also makes an offer under a
  // hidden parent count as hidden.
  bool Offered(const engine::Ref<Templates::UI::RewardedPanel>& offer) {
    return offer && offer->gameObject().activeInHierarchy();
  }
  // Returns whether the button took the click. The reference is used unchecked, so tests assert
  // Offered first or know that the offer is up.
  bool Accept(const engine::Ref<Templates::UI::RewardedPanel>& offer) {
    return offer->getRewardButton->Click();
  }

  // Declared before scene_ so that it is destroyed after it: the scene's data lives in this
  // directory.
  engine::testing::TempDir dir_;
  std::unique_ptr<ItemScene> scene_;
  int closes_ = 0;
};

TEST_F(GiftsTest, FourShowingsAtAQuarterReceiveTheGiftAndTheNextGiftTakesOverFromItsStoredProgress) {
  // The Crown's 10 must survive untouched while the Helmet, first in the queue, is being earned.
  Build([] { engine::PlayerPrefs::SetInt("CrownReceiveProgress", 10); });
  ASSERT_EQ(panel().NextGift()->Name(), "Helmet");
  for (int showing = 1; showing <= 4; ++showing) {
    SCOPED_TRACE(showing);
    Show();
    // The stored progress moves inside ShowPanel, before any time passes: 25, 50, 75, then 100.
    // The percent text is read later, once the bar has had time to move.
    EXPECT_EQ(gift("Helmet").ReceiveProgress(), 25 * showing);
    EXPECT_FALSE(Offered(panel()._boostPanel)) << "this gift cannot be boosted";
    Wait(1.5);
    EXPECT_EQ(closes_, showing - 1) << "the panel stays up to show the bar";
    EXPECT_EQ(Percent(), std::to_string(25 * showing) + "%");
    // 1.5 + 0.6 = 2.1 s after opening, which is enough for the panel to close by itself when no
    // offer is up.
    Wait(0.6);
    EXPECT_EQ(closes_, showing);
    EXPECT_FALSE(panel()._panelContainer->activeSelf());
  }
  EXPECT_TRUE(gift("Helmet").IsReceived());
  // UnlockToUse: offered in the shop, shown as new, and owned.
  EXPECT_TRUE(scene().offer("Helmet").IsUnlockedToShop());
  EXPECT_TRUE(scene().offer("Helmet").IsFreshInShop());
  EXPECT_TRUE(scene().owned("Helmet").IsUnlockedToUse());
  EXPECT_EQ(gift("Helmet").CurrentStatus(), Status::UnlockedToUse);

  // The next level's panel: a new scene, and the queue's next gift from its stored 10 %.
  Build();
  ASSERT_EQ(panel().NextGift()->Name(), "Crown");
  EXPECT_EQ(Percent(), "10%");
}

TEST_F(GiftsTest, ABoostPastAHundredReceivesTheGiftAndOffersItsOneVideoUnlock) {
  Build([] {
    // A received Helmet is passed over, which makes the Crown the current gift.
    engine::PlayerPrefs::SetInt("HelmetIsReceived", 1);
    engine::PlayerPrefs::SetInt("CrownReceiveProgress", 25);
  });
  Show();
  // 25 stored + 40 for the level = 65. That is below 100, so the boost is offered rather than the
  // gift received.
  EXPECT_EQ(gift("Crown").ReceiveProgress(), 65);
  EXPECT_EQ(gift("Crown").CurrentStatus(), Status::LockedCanBeBoosted);
  ASSERT_TRUE(Offered(panel()._boostPanel));
  ASSERT_TRUE(Accept(panel()._boostPanel));
  EXPECT_EQ(*scene().requests, std::vector<std::string>{"Boost Crown Gift Progress"});
  scene().Pay();
  // 65 + 50 from the boost = 115.
  EXPECT_EQ(gift("Crown").ReceiveProgress(), 115) << "not capped in the store";
  EXPECT_TRUE(gift("Crown").IsReceived());
  EXPECT_FALSE(scene().owned("Crown").IsUnlockedToUse()) << "UnlockToShop: offered, not owned";
  EXPECT_EQ(gift("Crown").CurrentStatus(), Status::UnlockedToShopForOneVideo);
  Wait(1.5);
  EXPECT_EQ(Percent(), "100%") << "the bar and its text stop at full";
  EXPECT_FLOAT_EQ(panel()._nextGiftProgress->CurrentProgressShare(), 1);

  ASSERT_TRUE(Offered(panel()._unlockPanel));
  ASSERT_TRUE(Accept(panel()._unlockPanel));
  EXPECT_EQ(scene().requests->back(), "Unlock Crown Item To Use");
  scene().Pay();
  EXPECT_TRUE(scene().owned("Crown").IsUnlockedToUse());
  EXPECT_EQ(closes_, 1);
  // The queue is done: a later showing closes at once.
  Show();
  EXPECT_EQ(closes_, 2);
  EXPECT_EQ(gift("Crown").ReceiveProgress(), 115);
}

TEST_F(GiftsTest, DecliningTheUnlockLeavesTheItemOfferedAtOneVideo) {
  Build([] {
    engine::PlayerPrefs::SetInt("HelmetIsReceived", 1);
    // 70 + 40 = 110 passes a hundred without a boost, so the unlock offer comes up straight away.
    engine::PlayerPrefs::SetInt("CrownReceiveProgress", 70);
  });
  Show();
  ASSERT_TRUE(Offered(panel()._unlockPanel));
  Wait(2);  // the decline button appears
  ASSERT_TRUE(panel()._unlockPanel->noThanksButton->Click());
  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(scene().offer("Crown").IsPriceEqualsOneVideo());
  EXPECT_TRUE(scene().offer("Crown").IsUnlockedToShop());
  EXPECT_FALSE(scene().owned("Crown").IsUnlockedToUse());
}

TEST_F(GiftsTest, EveryVideoAnswerClosesThePanelOnceAndALateOneChangesNothing) {
  // One way for a video request to end: videoReady is what the fake back-end reports, and answer
  // runs after the boost was accepted.
  struct Case {
    const char* name;
    bool videoReady;
    std::function<void(GiftsTest&)> answer;
  };
  const Case cases[] = {
      {"skipped", true, [](GiftsTest& t) { t.scene().Fail(); }},
      {"no video ready", false, [](GiftsTest&) {}},
      {"never answered", true,
       [](GiftsTest& t) { t.Wait(GiftProgressUpdatePanel::kVideoAnswerTimeout + 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter belongs to the fixture, not the scene, so it would carry over from the previous
    // case.
    closes_ = 0;
    // The cases share one data directory. Writing 25 again undoes the 65 that the previous case
    // stored, so each case expects 25 + 40 = 65.
    Build([] {
      engine::PlayerPrefs::SetInt("HelmetIsReceived", 1);
      engine::PlayerPrefs::SetInt("CrownReceiveProgress", 25);
    });
    // Set after Build, which creates the fake, and before Accept, which leads to the availability
    // question.
    scene().ads->rewardedReady = c.videoReady;
    Show();
    ASSERT_TRUE(Accept(panel()._boostPanel));
    c.answer(*this);
    // With no video ready the close has already happened within the click, as that case's answer
    // does nothing.
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(panel().closed());
    EXPECT_EQ(gift("Crown").ReceiveProgress(), 65) << "the level's progress stays";
    // A payout after the close (a second answer, a late one) boosts nothing and closes nothing again.
    scene().Pay();
    EXPECT_EQ(gift("Crown").ReceiveProgress(), 65);
    EXPECT_EQ(closes_, 1);
  }
}

TEST_F(GiftsTest, AVideoThatPaysAfterThePanelIsGoneChangesNothing) {
  Build([] {
    engine::PlayerPrefs::SetInt("HelmetIsReceived", 1);
    engine::PlayerPrefs::SetInt("CrownReceiveProgress", 25);
  });
  Show();
  ASSERT_TRUE(Accept(panel()._boostPanel));
  // The panel goes while its request is still open; the facade outlives it and can still deliver
  // the payout.
  scene().test.world().Destroy(panel().gameObject());
  scene().test.Step();
  scene().Pay();
  EXPECT_EQ(gift("Crown").ReceiveProgress(), 65);
  // Destroying the panel does not count as closing it, so the callback stays unrun.
  EXPECT_EQ(closes_, 0);
}

TEST_F(GiftsTest, TheFinishQueueFollowsAWinOnlyAndRunsTheNextLevelListenersOfItsOpening) {
  Build();
  auto& queue = scene().test.world().CreateObject("Queue").AddComponent<Templates::UI::FinishPanelsQueue>();
  queue._giftProgressUpdatePanel = panel();
  // The queue was added after the scene had started, so it gets a frame of its own.
  scene().test.Step();
  int loaded = 0, lateListener = 0;
  scene().hub().OnLoadNextScene.Add([&loaded] { ++loaded; });
  scene().hub().IsGameLaunched = true;
  scene().hub().CallOnLoseLevel();
  EXPECT_FALSE(panel().shown()) << "a loss shows nothing through the queue";

  queue.ShowGiftPanel();
  // Added between opening and closing: the panel's close runs the listeners that were present when
  // it opened, so loaded counts and this one does not.
  scene().hub().OnLoadNextScene.Add([&lateListener] { ++lateListener; });
  Wait(2.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(lateListener, 0) << "added after the gift panel opened";

  // The multiplier first, on the fixed reward.
  queue._rewardMultiplierPanel = scene().hud.levelEnd.multiplierPanel;
  queue.ShowMultiplierPanel();
  // Extra coins are those beyond the base reward: three times the reward less the reward itself
  // leaves two.
  EXPECT_EQ(queue._rewardMultiplierPanel->ExtraCoins(3), 2 * Templates::UI::FinishPanelsQueue::kReward);
}

}  // namespace
}  // namespace game
