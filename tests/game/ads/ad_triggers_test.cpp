/*
 * Runs a level scene on a simulated publisher SDK and checks when interstitials and rewarded
 * videos are asked for, shown, paid out or held back. Build puts the helper, the countdown timer,
 * the joystick's idle check and, on request, the facade into the scene; StartTry raises the event
 * that sets the repeated requests going. The tests then step time on and look at the countdown,
 * the mediation's active advert and the log. For a player who has not died, the line logged on
 * each refusal serves as a count of the requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_invoker.h"
#include "game/ads/ads_manager.h"
#include "game/ads/idle_check.h"
#include "game/ads/interstitial_timer.h"
#include "game/ads/quorvel_ads.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/framework/delay_handler.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "publisher_sdk/publisher_world.h"

namespace game {
namespace {

using engine::World;
using game::testing::PublisherWorld;
using game::testing::TestConfig;

struct Scene {
  bool dontShowAds = false;
  bool withPublisherFacade = false;
};

// A level scene with the ad triggers over the SDK root, made the way the game makes them: the root first.
class AdTriggersTest : public ::testing::Test {
 protected:
  explicit AdTriggersTest(Quorvel::Tessel::QVConfig config = IntervalOfOneSecond())
      : world_(std::move(config)) {}

  static Quorvel::Tessel::QVConfig IntervalOfOneSecond() {
    Quorvel::Tessel::QVConfig config = TestConfig();
    config.InterstitialInterval = 1;
    return config;
  }

  // Has to run before a test touches Observer, the helper or the timer, since loading the scene is
  // what creates them.
  void Build(Scene scene = {}, bool playerDied = true) {
    world_.Start();
    // Stored before the scene is loaded, so its components find the flag from their first frame;
    // without it the player counts as never having died.
    if (playerDied) world_.test().prefs().SetInt("PlayerDied", 1);
    world_.test().AddScene("Level", [scene](World& world) {
      engine::GameObject& services = world.CreateObject("Level");
      services.AddComponent<Observer>();
      services.AddComponent<DelayHandler>();
      services.AddComponent<LevelManager>();
      services.AddComponent<QuorvelAdsHelper>().dontShowAds = scene.dontShowAds;
      services.AddComponent<AdInvoker>();
      auto& timer = services.AddComponent<InterstitialTimer>();
      timer._showInterDelay = 3;
      engine::GameObject& display = world.CreateObject("TimerDisplay");
      timer._continer = display;
      timer._progressBar = display.AddComponent<engine::Image>();
      timer._timerText = world.CreateObject("TimerText", &display.transform()).AddComponent<engine::Text>();
      if (scene.withPublisherFacade) {
        auto& facade = services.AddComponent<Templates::Ads::AdsManager>();
        facade.interFreezeTime = 20;
        facade.SetImpl(std::make_unique<Templates::Ads::QuorvelAds>(facade));
      }
      auto& stick = world.CreateObject("Joystick").AddComponent<engine::Joystick>();
      auto& idle = world.CreateObject("IdleCheck").AddComponent<IdleCheck>();
      idle.joystick = stick;
      idle.idleTime = 4;
      idle.SetEnabled(false);  // switched on by the tests that want it
    });
    world_.test().LoadScene("Level");
    world_.test().Step();
  }
  void StartTry() { Observer::Instance().OnStartGame.Raise(); }
  void Step(double seconds) { world_.test().StepSeconds(seconds); }
  engine::AdMediation& mediation() { return world_.mediation(); }
  InterstitialTimer& timer() { return InterstitialTimer::Instance(); }
  bool CountdownShown() { return timer()._continer->activeSelf(); }
  int NotDied() { return world_.test().log().Count("CANT SHOW AD NOT DIED"); }

  PublisherWorld world_;
};

TEST_F(AdTriggersTest, OnceATryRunsAnInterstitialIsCountedDownAndShownEveryFiveSeconds) {
  Build();
  EXPECT_TRUE(world_.ads().canDisplayInterstitial()) << "the helper's unguarded request armed the publisher";
  StartTry();
  // The request comes five seconds into the try: nothing at 4.9, the countdown showing 3 at 5.1,
  // then 2 at 6.15, and the advert by 8.15.
  Step(4.9);
  EXPECT_FALSE(CountdownShown());
  Step(0.2);
  ASSERT_TRUE(CountdownShown());
  EXPECT_EQ(timer()._timerText->text(), "3");
  Step(1.05);
  EXPECT_EQ(timer()._timerText->text(), "2");
  EXPECT_NEAR(timer()._progressBar->fillAmount(), 1.0 / 3, 0.05);
  Step(2);
  ASSERT_NE(mediation().activeFullScreenAd(), nullptr) << "the countdown ended in the advert";
  EXPECT_FALSE(CountdownShown());
  // The advert stops game time, and closing it sets the scale back to 1.
  EXPECT_EQ(world_.world().time().timeScale(), 0);
  mediation().CloseActiveAd();
  EXPECT_EQ(world_.world().time().timeScale(), 1);
}

TEST_F(AdTriggersTest, APlayerWhoNeverDiedIsNeverAskedButTheUnguardedRequestStillArms) {
  Build({}, false);
  EXPECT_TRUE(world_.ads().canDisplayInterstitial());
  StartTry();
  Step(15.1);
  // Refused at 5, 10 and 15 seconds.
  EXPECT_EQ(NotDied(), 3);
  EXPECT_FALSE(CountdownShown());
  QuorvelAdsHelper::Instance().ShowInterstitial(true);
  // The forced request logs the refusal line as well, making four, and still brings up an advert.
  EXPECT_EQ(NotDied(), 4);
  EXPECT_NE(mediation().activeFullScreenAd(), nullptr) << "the forced first request is not guarded";
}

TEST_F(AdTriggersTest, NothingIsAskedBeforeTheTryOrAfterItEnds) {
  Build();
  Step(6);
  EXPECT_FALSE(CountdownShown()) << "no try yet";
  StartTry();
  Observer::Instance().CallOnLoseLevel();
  // Six seconds pass the mark at which a running try would have made its first request.
  Step(6);
  EXPECT_FALSE(CountdownShown()) << "the try is over";
}

TEST_F(AdTriggersTest, TheRepeatAndTheCountdownStopWhileTheGameIsPaused) {
  Build();
  StartTry();
  Step(5.1);
  ASSERT_TRUE(CountdownShown());
  world_.world().time().SetTimeScale(0);
  // Long enough for the countdown to end three times over, yet at a scale of 0 it stays on 3.
  Step(10);
  EXPECT_EQ(mediation().activeFullScreenAd(), nullptr);
  EXPECT_EQ(timer()._timerText->text(), "3");
}

TEST_F(AdTriggersTest, StopTimerCancelsTheCountdownAndItsAdvert) {
  Build();
  StartTry();
  Step(5.1);
  ASSERT_TRUE(CountdownShown());
  timer().StopTimer();
  // Covers the whole three-second countdown but ends at 8.2, before the next request is due at 10.
  Step(3.1);
  EXPECT_FALSE(CountdownShown());
  EXPECT_EQ(mediation().activeFullScreenAd(), nullptr);
}

TEST_F(AdTriggersTest, WithDontShowAdsRewardsPayAtOnceAndNoGuardedInterstitialIsAsked) {
  Build({.dontShowAds = true});
  int paid = 0;
  QuorvelAdsHelper::Instance().TryShowRewarded([&] { ++paid; });
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(mediation().activeFullScreenAd(), nullptr);
  StartTry();
  Step(11);
  EXPECT_FALSE(CountdownShown());
  EXPECT_EQ(NotDied(), 0);
}

TEST_F(AdTriggersTest, TryShowRewardedPaysOnlyForAVideoPlayedToItsEnd) {
  Build();
  int paid = 0;
  EXPECT_TRUE(QuorvelAdsHelper::Instance().RewardedAvailable());
  QuorvelAdsHelper::Instance().TryShowRewarded([&] { ++paid; });
  mediation().CloseActiveAd();
  EXPECT_EQ(paid, 0);
  Step(0.2);
  QuorvelAdsHelper::Instance().TryShowRewarded([&] { ++paid; });
  QuorvelAdsHelper::Instance().TryShowRewarded([&] { ++paid; });  // a double tap
  mediation().WatchActiveAd();
  // The count was never reset, so 1 rules out both a second payout for the double tap and a late
  // one for the video closed early.
  EXPECT_EQ(paid, 1);
}

TEST_F(AdTriggersTest, LeavingTheJoystickAtRestAsksForAnInterstitialEveryIdleTime) {
  // No try is started, so the refusals counted here come from the idle check alone.
  Build({}, false);
  IdleCheck& idle = *world_.world().FindObjectOfType<IdleCheck>();
  idle.SetEnabled(true);
  Step(4.1);
  EXPECT_EQ(NotDied(), 1);
  engine::Joystick& stick = *world_.world().FindObjectOfType<engine::Joystick>();
  Step(3);
  stick.SetDirectionOverride({0.5f, 0});
  world_.test().Step();
  stick.ClearDirectionOverride();
  Step(3);
  EXPECT_EQ(NotDied(), 1) << "the movement started the count again";
  // Without the movement the second request would have come 4 seconds after the first, at about 8.
  // The movement at 7.1 restarts the count, so 3 seconds more are too few and 4.2 are enough.
  Step(1.2);
  EXPECT_EQ(NotDied(), 2);
}

TEST_F(AdTriggersTest, TheFacadeOverThePublisherSeesRefusalsAsClosesAndPayoutsAsRewards) {
  Build({.withPublisherFacade = true});
  auto& facade = Templates::Ads::AdsManager::Instance();
  std::vector<std::string> ran;
  facade.onInterAdShowedOrFailed.Add([&] { ran.push_back("inter"); });
  world_.ads().delayInterstitialOverride = 100;
  // With the interval raised to 100 and restarted, the publisher turns the next request down.
  world_.ads().ResetInterstitialDelay();
  facade.ShowInterstitialAd();  // refused by the publisher's interval
  EXPECT_EQ(ran, std::vector<std::string>{"inter"});
  EXPECT_TRUE(facade.isInterFreezed) << "a refusal reaches the facade as a close";

  facade.onRewardedAdRewarded.Add([&] { ran.push_back("rewarded"); });
  facade.onRewardedAdFailedOrDiscarded.Add([&] { ran.push_back("failed"); });
  facade.ShowRewardedAd("UnlockItemHat");
  mediation().CloseActiveAd();
  EXPECT_EQ(ran.back(), "failed");
  EXPECT_EQ(world_.test().log().Count("Rewarded video SHOW failed.Description = REWARDED SHOW FAIL "), 1);
  Step(0.2);
  // Added again because an outcome empties the handler lists, including those that did not run.
  facade.onRewardedAdRewarded.Add([&] { ran.push_back("rewarded"); });
  facade.ShowRewardedAd("UnlockItemHat");
  mediation().WatchActiveAd();
  EXPECT_EQ(ran.back(), "rewarded");
}

}  // namespace
}  // namespace game
