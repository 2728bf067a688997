// The finish screen as level scenes build it (LevelServices with its HUD): the finish panel, the reward
// multiplier offer and its sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/economy/coin_animator.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"
#include "game/scenes/level_services.h"
#include "game/ui/hud/ui_elements_hider.h"
#include "game/ui/level_end/finish_panel.h"
#include "game/ui/level_end/multiplier_indicator_slider.h"
#include "game/ui/level_end/reward_multiplier_panel.h"
#include "publisher_sdk/publisher_world.h"
#include "scenes/shipped_content.h"

namespace game {
namespace {

using engine::World;
using engine::testing::TestWorld;
using Templates::UI::FinishPanel;

// The sign is ignored and the distance from 0 decides: up to 50 gives 5, up to 100 gives 4, up to
// 140 gives 3, and beyond that 2. A bound belongs to the higher multiplier, so 100 gives 4 and
// 100.5 gives 3.
TEST(MultiplierIndicatorSlider, ThresholdsAreClosedAndTheHigherMultiplierWinsAtABound) {
  struct Case {
    float value;
    int multiplier;
  };
  const Case cases[] = {{0, 5},      {50, 5},  {-50, 5},  {50.5f, 4}, {100, 4}, {-100, 4}, {-51, 4},
                        {100.5f, 3}, {140, 3}, {-140, 3}, {-101, 3},  {141, 2}, {-141, 2}, {180, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(MultiplierIndicator_Slider::MultiplierFor(c.value), c.multiplier) << c.value;
}

// A bare sweep: its slider and the indicator.
class SweepTest : public ::testing::Test {
 protected:
  // These members must stay above test. Its constructor runs the setup lambda, which fills the
  // pointers and hands the vectors to listeners; members declared below it would be initialized
  // afterwards and lose those values.
  engine::Slider* slider = nullptr;
  MultiplierIndicator_Slider* sweep = nullptr;
  std::vector<float> values;
  std::vector<int> reported;

  TestWorld test{[this](World& world) {
    engine::GameObject& object = world.CreateObject("Indicator");
    slider = &object.AddComponent<engine::Slider>();
    slider->SetMinValue(-180);
    slider->SetMaxValue(180);
    sweep = &object.AddComponent<MultiplierIndicator_Slider>();
    sweep->_angleSlider = slider;
    // The needle moves 8 units for a step of 1, and 150 is not a multiple of 8, so it overshoots
    // to 152 before turning.
    sweep->_maxAngle = 150;
    sweep->_angleStep = 1;
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    sweep->OnMultiplierValueChanged.Add([this](int m) { reported.push_back(m); });
  }};
};

TEST_F(SweepTest, EightUnitsAPhysicsStepTurningAtTheFirstValuePastMaxAngle) {
  test.StepSeconds(0.5);
  EXPECT_TRUE(values.empty()) << "nothing moves before StartCount";
  sweep->StartCount();
  test.StepSeconds(1.0);
  // The checks below read up to index 19 and need the fifth report, which comes with the 21st
  // value, 136.
  ASSERT_GE(values.size(), 22u);
  for (size_t i = 0; i < 19; ++i)
    ASSERT_FLOAT_EQ(values[i], 8.0f * static_cast<float>(i + 1)) << i;
  EXPECT_FLOAT_EQ(values[18], 152) << "the first value at or past 150";
  EXPECT_FLOAT_EQ(values[19], 144) << "and back";
  // The direction is kept in the sign of the step, so turning round negates it.
  EXPECT_EQ(sweep->_angleStep, -1);
  ASSERT_GE(reported.size(), 5u);
  // Traced in steps of 8: 8 reports 5, 56 reports 4, 104 reports 3, 144 reports 2. The needle goes
  // on to 152 and back to 144, still 2, and then 136 reports 3.
  EXPECT_EQ(std::vector<int>(reported.begin(), reported.begin() + 5), (std::vector<int>{5, 4, 3, 2, 3}))
      << "the first step reports, then each change";

  sweep->StopCount();
  const size_t moved = values.size();
  test.StepSeconds(0.5);
  EXPECT_EQ(values.size(), moved);
  EXPECT_EQ(sweep->multiplierValue(), reported.back()) << "stopping keeps the multiplier";
}

// The slider cannot go past 100, so the value never reaches the 150 at which the sweep would
// normally turn. The needle sets off upwards, so finding -100 among the values proves that it
// turned at the upper end.
TEST_F(SweepTest, ARangeNarrowerThanMaxAngleStillTurnsAtItsEnd) {
  slider->SetMinValue(-100);
  slider->SetMaxValue(100);
  sweep->StartCount();
  test.StepSeconds(2);
  EXPECT_LT(slider->value(), 100) << "not held at the edge";
  EXPECT_NE(std::find(values.begin(), values.end(), -100.0f), values.end()) << "it reached the other end";
}

// A level scene's services with its HUD and finish screen; rewarded videos pay at once (dontShowAds).
class LevelEndTest : public ::testing::Test {
 protected:
  // Filled by the setup lambda while test is being constructed, so this and the other recorded
  // state must be declared above test.
  LevelServices services;
  UIElementsHider* hider = nullptr;
  std::vector<std::pair<bool, int>> finished;
  int nextScenes = 0;
  int restarts = 0;

  TestWorld test{[this](World& world) {
    LevelServicesOptions options;
    options.hud = true;
    options.enemyCountToWin = 10;
    services = LevelServices::Build(world, options);
    // The hider comes after the services because it is given the enemies view that their HUD has
    // just built.
    hider = &world.CreateObject("UIElementsHider").AddComponent<UIElementsHider>();
    hider->enemiesView = services.hud.enemiesView;
  }};

  void SetUp() override {
    test.Step();
    Observer& hub = Observer::Instance();
    // These listeners record what the finish screen asks of the hub, so a test can count how often
    // it tried to move on and with which multiplier.
    hub.OnFinishTry.Add([this](bool won, int multiplier) { finished.emplace_back(won, multiplier); });
    hub.OnLoadNextScene.Add([this] { ++nextScenes; });
    hub.OnRestartScene.Add([this] { ++restarts; });
    QuorvelAdsHelper::Instance().dontShowAds = true;
  }

  const LevelEndScreen& screen() const { return services.hud.levelEnd; }
  FinishPanel& finish() const { return *screen().finishPanel; }
  Templates::UI::RewardMultiplier::RewardMultiplierPanel& offer() const { return *screen().multiplierPanel; }
  int Coins() const { return services.wallet->GetCurrencyCurrentValue("Coin"); }

  // Plays a whole try through the hub: start, one OnEat per person eaten, then the result. Raising
  // OnEat raises the eaten count but leaves the wallet alone, which is why the reward test can
  // read its balance before calling this.
  void EndTry(bool won, int eaten) {
    Observer& hub = Observer::Instance();
    hub.OnStartGame.Raise();
    for (int i = 0; i < eaten; ++i)
      hub.OnEat.Raise();
    won ? hub.CallOnWinLevel() : hub.CallOnLoseLevel();
  }
  // Holds the needle where it is and puts it at `value`: the next physics step reports its multiplier.
  void HoldNeedleAt(float value) {
    // A step of 0 leaves the sweep running but adds nothing to the value, so the needle stays
    // where it is put and still reports. The sweep must already have been started, which means the
    // try has ended. The 0.05 s leaves room for a physics step.
    screen().sweep->_angleStep = 0;
    screen().sweep->_angleSlider->SetValue(value);
    test.StepSeconds(0.05);
  }
};

TEST_F(LevelEndTest, AWinOpensThePanelWithTheCountsAndTheHudHides) {
  test.Step();
  EXPECT_FALSE(finish().gameObject().activeSelf()) << "hidden until the try ends";
  Observer::Instance().OnStartGame.Raise();
  EXPECT_TRUE(services.hud.enemiesView->activeSelf());
  EndTry(true, 0);
  EXPECT_TRUE(finish().gameObject().activeSelf());
  EXPECT_TRUE(finish().winBanner->activeSelf());
  EXPECT_FALSE(finish().loseBanner->activeSelf());
  EXPECT_EQ(finish().eatenText->text(), "People eaten: 0");
  EXPECT_EQ(finish().earnedText->text(), "0");
  EXPECT_FALSE(services.hud.enemiesView->activeSelf());
  test.StepSeconds(0.1);
  EXPECT_EQ(offer().coinsText->text(), "+0") << "nothing eaten: the extra is 0 at any multiplier";
}

// The extra is the eaten count times the multiplier less one. With 10 eaten, a needle at 0 gives
// 10 * (5 - 1) = 40 and one at 160 gives 10 * (2 - 1) = 10.
struct RewardCase {
  float needle;
  int multiplier;
  int extra;
};

class LevelEndRewardTest : public LevelEndTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LevelEndRewardTest, AWatchedVideoPaysTheEatenCountTimesTheMultiplierLessOneOnce) {
  const RewardCase c = GetParam();
  const int before = Coins();
  EndTry(true, 10);
  HoldNeedleAt(c.needle);
  EXPECT_EQ(offer().CurrentMultiplierValue(), c.multiplier);
  EXPECT_EQ(offer().coinsText->text(), "+" + std::to_string(c.extra));

  ASSERT_TRUE(screen().rewardButton->Click());
  EXPECT_EQ(Coins(), before + c.extra) << "only the extra: the try's own coins were paid while eating";
  EXPECT_FALSE(screen().rewardButton->Click()) << "dimmed and no longer interactive";
  EXPECT_FLOAT_EQ(offer().getRewardButtonCanvas->alpha(), 0.5f);
  // These calls go round the dimmed button, so the panel itself has to remember that it has paid.
  offer().TryMultiplyReward();
  offer().GetMultipliedReward();
  EXPECT_EQ(Coins(), before + c.extra) << "paid once";
  test.StepSeconds(0.2);
  EXPECT_FALSE(services.coinFlight->transform().children().empty()) << "coins fly to the counter";

  // With the 0.2 s above this makes 1.8 s since paying, just short of the 2 s wait; the next 0.3 s
  // brings it to 2.1 s.
  test.StepSeconds(1.6);
  EXPECT_EQ(nextScenes, 0) << "the panel stays 2 s after paying";
  test.StepSeconds(0.3);
  EXPECT_EQ(nextScenes, 1);
  EXPECT_EQ(finished, (std::vector<std::pair<bool, int>>{{true, c.multiplier}}));
  EXPECT_FALSE(finish().gameObject().activeSelf());
}

// The two needles give the highest and the lowest multiplier of the scale.
INSTANTIATE_TEST_SUITE_P(Needle, LevelEndRewardTest,
                         ::testing::Values(RewardCase{0, 5, 40}, RewardCase{160, 2, 10}));

TEST_F(LevelEndTest, DecliningALossComesAfterTheDelayPaysNothingAndRestartsOnce) {
  EndTry(false, 6);
  // Read after the try has ended, so what is compared later is the effect of declining alone.
  const int coins = Coins();
  test.StepSeconds(2.3);
  EXPECT_FALSE(screen().noThanksButton->gameObject().activeInHierarchy()) << "not before its delay";
  // The button is still hidden at 2.3 s and must be there by 2.7 s.
  test.StepSeconds(0.4);
  ASSERT_TRUE(screen().noThanksButton->gameObject().activeInHierarchy());
  // The sweep is still moving, so the multiplier has to be read before the click with no step in
  // between. Two is the lowest it can report.
  const int shown = offer().CurrentMultiplierValue();
  EXPECT_GE(shown, 2);
  screen().noThanksButton->Click();
  // Four more ways to leave follow the first click. The try was lost, so the one move made must be
  // a restart, and even a direct Next() must not add a scene change.
  screen().noThanksButton->Click();
  offer().Close();
  finish().Restart();
  finish().Next();
  EXPECT_EQ(restarts, 1) << "a second tap or close moves nothing on";
  EXPECT_EQ(nextScenes, 0);
  EXPECT_EQ(finished, (std::vector<std::pair<bool, int>>{{false, shown}})) << "the multiplier shown last";
  EXPECT_EQ(Coins(), coins);
}

TEST_F(LevelEndTest, ADeclineWhileAPaidPanelWaitsToCloseDoesNotMoveOnTwice) {
  EndTry(true, 3);
  test.StepSeconds(2.6);
  ASSERT_TRUE(screen().noThanksButton->gameObject().activeInHierarchy());
  screen().rewardButton->Click();
  EXPECT_FALSE(screen().noThanksButton->gameObject().activeInHierarchy()) << "paid: nothing to decline";
  // The button is hidden by now, so the decline is called directly, as a late tap would do. The
  // wait of 2.1 s then passes the delayed close, and the two together may move on just once.
  offer().GetNormalReward();
  test.StepSeconds(2.1);
  EXPECT_EQ(nextScenes, 1);
  EXPECT_EQ(finished.size(), 1u);
}

// The first star is lit as the panel opens, the second between 0.3 s and 0.7 s, and the third by
// 1.3 s, when the count has also reached its final number.
TEST_F(LevelEndTest, StarsPopOneByOneAndTheEatenCountCountsUp) {
  EndTry(true, 10);
  auto lit = [this] {
    int count = 0;
    for (const auto& star : finish().stars)
      count += star->starToActivate->activeSelf() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(lit(), 1);
  test.StepSeconds(0.3);
  EXPECT_EQ(lit(), 1);
  EXPECT_NE(finish().eatenText->text(), "People eaten: 10") << "still counting";
  test.StepSeconds(0.4);
  EXPECT_EQ(lit(), 2);
  test.StepSeconds(0.6);
  EXPECT_EQ(lit(), 3);
  EXPECT_EQ(finish().eatenText->text(), "People eaten: 10");

  // A win lights three stars, so with one removed the animation must stop at the end of the list
  // and not index past it.
  finish().stars.pop_back();
  finish().StartCoroutine(finish().AnimateStars(true));
  test.StepSeconds(2);
  EXPECT_EQ(lit(), 2) << "limited by the stars there are";
  // Two stars are lit at this point, so ending with one shows that the animation first puts out
  // what an earlier run lit.
  finish().StartCoroutine(finish().AnimateStars(false));
  test.StepSeconds(2);
  EXPECT_EQ(lit(), 1);
}

// With the publisher SDK: a rewarded video that never answers, and a scene load while it is on screen.
TEST(LevelEndWithAdverts, AVideoThatNeverAnswersLeavesTheDeclineWorkingAndALoadDropsItsPayout) {
  Quorvel::Tessel::QVConfig config = testing::TestConfig();
  // Game time has to keep running behind the video, or the decline button's delay would never
  // pass.
  config.PauseGameDuringAd = false;
  testing::PublisherWorld adverts(config);
  adverts.Start();
  // Each scene load assigns this again, so after a load it refers to the new scene's objects.
  LevelServices services;
  auto level = [&services](World& world) {
    LevelServicesOptions options;
    options.content = testing::ShippedContent().get();  // the level manager the analytics read
    options.hud = true;
    services = LevelServices::Build(world, options);
    world.CreateObject("UIElementsHider").AddComponent<UIElementsHider>();
  };
  adverts.test().AddScene("Level", level);
  adverts.test().AddScene("Next", level);
  adverts.test().LoadScene("Level");
  adverts.test().Step();
  int nextScenes = 0;
  Observer::Instance().OnLoadNextScene.Add([&nextScenes] { ++nextScenes; });
  Observer::Instance().OnStartGame.Raise();
  // With four eaten and a multiplier of at least 2, a payout would add at least 4 coins, so one
  // that slips through cannot go unnoticed.
  for (int i = 0; i < 4; ++i)
    Observer::Instance().OnEat.Raise();
  Observer::Instance().CallOnWinLevel();
  adverts.test().StepSeconds(0.5);
  const int coins = services.wallet->GetCurrencyCurrentValue("Coin");

  ASSERT_TRUE(services.hud.levelEnd.rewardButton->Click());
  ASSERT_NE(adverts.mediation().activeFullScreenAd(), nullptr) << "the video plays and is never answered";
  // Long enough for the decline button to appear while the video is still unanswered.
  adverts.test().StepSeconds(3);
  engine::Button& decline = *services.hud.levelEnd.noThanksButton;
  ASSERT_TRUE(decline.gameObject().activeInHierarchy());
  EXPECT_FALSE(services.hud.levelEnd.multiplierPanel->closed()) << "the offer waits";
  ASSERT_TRUE(decline.Click());
  EXPECT_EQ(nextScenes, 1);

  // The load must come before the video is answered: the answer then finds the offer that asked
  // for it gone.
  adverts.test().LoadScene("Next");
  adverts.mediation().WatchActiveAd();
  adverts.test().StepSeconds(0.5);
  // This wallet belongs to the new scene, so an equal amount shows that the balance was carried
  // over and that nothing was added to it.
  EXPECT_EQ(services.wallet->GetCurrencyCurrentValue("Coin"), coins) << "the old scene's payout was dropped";
}

}  // namespace
}  // namespace game
