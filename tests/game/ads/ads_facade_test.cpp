/*
 * Checks the advert facade against a fake back-end: the calls it makes, the outcome handlers it
 * runs, the requests it refuses by itself, and the waits between retries after failed loads.
 * FakeAds logs the commands it gets and keeps the callbacks that the facade subscribes, so a test
 * answers a request by calling one of them. Build makes a new world with a new facade and fake,
 * while the log and ran_ belong to the fixture and carry over. Handlers are dropped once an
 * outcome has run, so a test that wants to hear about another request adds them again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "engine/testing/test_world.h"
#include "game/ads/ads_dummy_impl.h"
#include "game/ads/ads_manager.h"
#include "game/framework/delay_handler.h"
#include "game/framework/level_manager.h"

namespace game::Templates::Ads {
namespace {

using engine::World;
using engine::testing::TestWorld;

// A back-end that records what the facade asks of it and lets the test raise its callbacks.
class FakeAds final : public IAdsImpl {
 public:
  // Shared by the fake and the fixture, because the fake belongs to the facade and goes with its
  // world while the entries are still needed.
  struct Log {
    std::vector<std::string> calls;
    std::vector<double> interstitialLoadTimes;
  };
  explicit FakeAds(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  // Unset until the facade subscribes. With ads disabled it subscribes only to rewarded videos, so
  // the interstitial and banner callbacks must not be called then.
  Callback interReady, interClosed, rewardedClosed, rewarded;
  ErrorCallback interLoadFailed, interDisplayFailed, rewardedShowFailed, bannerLoadFailed;
  AvailabilityCallback availability;
  bool interstitialAvailable = true;
  bool rewardedAvailable = true;

  void Initialize() override { Call("Initialize"); }
  void LoadInterstitial() override {
    Call("LoadInterstitial");
    log_->interstitialLoadTimes.push_back(World::Current().time().realtimeSinceStartup());
  }
  void LoadBanner() override { Call("LoadBanner"); }
  void ShowBanner() override { Call("ShowBanner"); }
  void HideBanner() override { Call("HideBanner"); }
  void DestroyBanner() override { Call("DestroyBanner"); }
  void SubscribeToHandleInterstitialAd(Callback ready, ErrorCallback loadFailed, ErrorCallback displayFailed,
                                       Callback closed) override {
    Call("SubscribeInterstitial");
    interReady = ready;
    interLoadFailed = loadFailed;
    interDisplayFailed = displayFailed;
    interClosed = closed;
  }
  void SubscribeToHandleRewardedAd(AvailabilityCallback changed, ErrorCallback showFailed, Callback closed,
                                   Callback paid) override {
    Call("SubscribeRewarded");
    availability = changed;
    rewardedShowFailed = showFailed;
    rewardedClosed = closed;
    rewarded = paid;
  }
  void SubscribeToHandleBannerAd(ErrorCallback loadFailed) override {
    Call("SubscribeBanner");
    bannerLoadFailed = loadFailed;
  }
  bool IsInterstitialAvailable() override { return interstitialAvailable; }
  void ShowInterstitial() override { Call("ShowInterstitial"); }
  bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
  void ShowRewardedVideo(const std::string& placementName) override {
    Call("ShowRewardedVideo " + placementName);
  }

 private:
  void Call(std::string name) { log_->calls.push_back(std::move(name)); }
  std::shared_ptr<Log> log_;
};

class AdsFacadeTest : public ::testing::Test {
 protected:
  void Build(bool adsEnabled = true, int displayLevel = 3) {
    test_.reset();  // the old world goes first: the newest live world is the current one
    test_ = std::make_unique<TestWorld>();
    // The switch is stored as text: this string turns interstitials and banners off, and with
    // nothing stored ads are on.
    if (!adsEnabled) test_->prefs().SetString("IsAdsEnabled", "ads is disabled");
    test_->prefs().SetInt("CurrentDisplayLevelNumber", displayLevel);
    test_->AddScene("Level", [this](World& world) {
      engine::GameObject& services = world.CreateObject("Level");
      services.AddComponent<DelayHandler>();
      services.AddComponent<LevelManager>();
      auto& ads = services.AddComponent<AdsManager>();
      ads.interFreezeTime = 10;
      ads.minLevelToShowInter = 2;
      auto fake = std::make_unique<FakeAds>(log_);
      // Taken before the move hands ownership to the facade. The pointer is good only until the
      // next Build, which replaces the world and the fake.
      fake_ = fake.get();
      ads.SetImpl(std::move(fake));
    });
    test_->LoadScene("Level");
    test_->Step();
  }
  AdsManager& ads() { return AdsManager::Instance(); }
  // Handlers that record which outcome ran.
  void Listen() {
    ads().onInterAdShowedOrFailed.Add([this] { ran_.push_back("inter"); });
    ads().onRewardedAdFailedOrDiscarded.Add([this] { ran_.push_back("failed"); });
    ads().onRewardedAdRewarded.Add([this] { ran_.push_back("rewarded"); });
  }
  // Asks about all three lists, not just the one whose handlers ran, since one outcome is expected
  // to clear the others too.
  bool ListsEmpty() {
    return ads().onInterAdShowedOrFailed.empty() && ads().onRewardedAdFailedOrDiscarded.empty() &&
           ads().onRewardedAdRewarded.empty();
  }
  engine::LogCapture& log() { return test_->log(); }

  std::shared_ptr<FakeAds::Log> log_ = std::make_shared<FakeAds::Log>();
  std::unique_ptr<TestWorld> test_;
  FakeAds* fake_ = nullptr;
  std::vector<std::string> ran_;
};

TEST_F(AdsFacadeTest, StartUpSubscribesAndLoadsOnlyWhatTheAdsSwitchAllows) {
  Build(true);
  // The order counts as well: callbacks are subscribed before Initialize, so an answer given while
  // the back-end starts would not be missed, and loading comes last.
  EXPECT_EQ(log_->calls,
            (std::vector<std::string>{"SubscribeRewarded", "SubscribeBanner", "SubscribeInterstitial",
                                      "Initialize", "LoadBanner", "LoadInterstitial"}));
  log_->calls.clear();
  Build(false);
  EXPECT_EQ(log_->calls, (std::vector<std::string>{"SubscribeRewarded", "Initialize"}));
}

TEST_F(AdsFacadeTest, DisabledAdsEndAnInterstitialRequestAtOnceButStillShowRewardedVideos) {
  Build(false);
  Listen();
  ads().ShowInterstitialAd();
  // No step in between: the refusal runs the handlers before ShowInterstitialAd returns.
  EXPECT_EQ(ran_, std::vector<std::string>{"inter"});
  EXPECT_EQ(log().Count("INTERSTITIAL AD DISABLED"), 1);
  EXPECT_TRUE(ListsEmpty());
  ads().ShowRewardedAd("UnlockItemHat");
  EXPECT_EQ(log_->calls.back(), "ShowRewardedVideo UnlockItemHat");
}

TEST_F(AdsFacadeTest, DisableInterAndBannerAdsStoresTheSwitchAndDestroysTheBanner) {
  Build(true);
  EXPECT_TRUE(ads().AdsEnabled());
  ads().DisableInterAndBannerAds();
  EXPECT_FALSE(ads().AdsEnabled());
  EXPECT_EQ(test_->prefs().GetString("IsAdsEnabled", ""), "ads is disabled");
  EXPECT_EQ(log_->calls.back(), "DestroyBanner");
}

TEST_F(AdsFacadeTest, EveryRewardedRequestEndsInExactlyOneOutcomeAndEmptyLists) {
  struct Case {
    const char* name;
    std::function<void(FakeAds&)> answer;
    std::vector<std::string> ran;
    const char* line;
  };
  const Case cases[] = {
      {"reward then close",
       [](FakeAds& fake) {
         // The close after a reward must not count as a second outcome, so the failure handler
         // stays silent.
         fake.rewarded();
         fake.rewardedClosed();
       },
       {"rewarded"},
       "Rewarded ad rewarded."},
      {"close without reward", [](FakeAds& fake) { fake.rewardedClosed(); }, {"failed"}, nullptr},
      {"show failed",
       [](FakeAds& fake) { fake.rewardedShowFailed("no video"); },
       {"failed"},
       "Rewarded video SHOW failed.Description = no video "},
  };
  for (const Case& c : cases) {
    Build();
    Listen();
    ads().ShowRewardedAd("Boost Hat Gift Progress");
    EXPECT_TRUE(ran_.empty()) << c.name << ": pending until the back-end answers";
    c.answer(*fake_);
    EXPECT_EQ(ran_, c.ran) << c.name;
    EXPECT_TRUE(ListsEmpty()) << c.name;
    if (c.line) {
      EXPECT_EQ(log().Count(c.line), 1) << c.name;
    }
    ran_.clear();
  }
}

TEST_F(AdsFacadeTest, ARewardedVideoThatIsNotReadyFailsBeforeTheCallReturns) {
  Build();
  // Can still be changed after start-up, since the facade asks the back-end again when a request
  // is made.
  fake_->rewardedAvailable = false;
  Listen();
  ads().ShowRewardedAd("UnlockItemHat");
  EXPECT_EQ(ran_, std::vector<std::string>{"failed"});
  EXPECT_EQ(log().Count("REWARDED VIDEO AD NOT READY"), 1);
  EXPECT_NE(log_->calls.back(), "ShowRewardedVideo UnlockItemHat");
}

TEST_F(AdsFacadeTest, AHandlerThatAsksForTheNextVideoKeepsItsNewHandlers) {
  Build();
  fake_->rewardedAvailable = false;
  // Runs while the first request is being ended. It adds a handler and asks for another video, so
  // the facade has to clear its lists before it runs the handlers; clearing them afterwards would
  // also throw away the new one.
  ads().onRewardedAdFailedOrDiscarded.Add([this] {
    fake_->rewardedAvailable = true;
    ads().onRewardedAdRewarded.Add([this] { ran_.push_back("second paid"); });
    ads().ShowRewardedAd("retry");
  });
  ads().ShowRewardedAd("first");
  // Answers the retry; the first request never reached the back-end.
  fake_->rewarded();
  EXPECT_EQ(ran_, std::vector<std::string>{"second paid"});
}

TEST_F(AdsFacadeTest, InterstitialRequestsEndAtOnceWhenNotAvailableOrBelowTheLevel) {
  struct Case {
    bool available;
    int level;
    const char* line;
  };
  // Each row breaks one condition only: no advert at level 3, or an advert at level 1, below the
  // limit of 2.
  for (const Case& c :
       {Case{false, 3, "INTERSTITIAL AD NOT AVAILABLE"}, Case{true, 1, "CAN NOT SHOW INTERSTITIAL AD"}}) {
    Build(true, c.level);
    fake_->interstitialAvailable = c.available;
    Listen();
    log_->calls.clear();
    ads().ShowInterstitialAd();
    EXPECT_EQ(ran_, std::vector<std::string>{"inter"}) << c.line;
    EXPECT_EQ(log_->calls, std::vector<std::string>{"LoadInterstitial"}) << c.line;
    EXPECT_EQ(log().Count(c.line), 1);
    ran_.clear();
  }
}

TEST_F(AdsFacadeTest, AClosedInterstitialFreezesTheNextOneForAFullWindowRestartedByAPayout) {
  Build();
  Listen();
  ads().ShowInterstitialAd();
  EXPECT_EQ(log_->calls.back(), "ShowInterstitial");
  EXPECT_TRUE(ran_.empty());
  fake_->interClosed();
  EXPECT_EQ(ran_, std::vector<std::string>{"inter"});
  EXPECT_EQ(log_->calls.back(), "LoadInterstitial");
  EXPECT_TRUE(ads().isInterFreezed);

  test_->world().time().SetTimeScale(0);  // the window runs in real time
  // The close at 0 opens a window of 10 s. The payout at 5 moves its end to 15, so at 14 the
  // facade is still frozen, which it would not be with the old end at 10, and at 15.1 it is free.
  test_->StepSeconds(5);
  ads().ShowRewardedAd("x");
  fake_->rewarded();
  test_->StepSeconds(9);
  EXPECT_TRUE(ads().isInterFreezed) << "the payout restarted the 10 s window";
  ads().DisableInterAndBannerAds();
  ran_.clear();
  Listen();
  ads().ShowInterstitialAd();
  EXPECT_EQ(ran_, std::vector<std::string>{"inter"});
  // One request meets two reasons for refusal and logs both, yet its handler runs once.
  EXPECT_EQ(log().Count("INTERSTITIAL AD FREEZED (freeze time == 10)"), 1);
  EXPECT_EQ(log().Count("INTERSTITIAL AD DISABLED"), 1);
  test_->StepSeconds(1.1);
  EXPECT_FALSE(ads().isInterFreezed);
}

TEST_F(AdsFacadeTest, LoadFailuresBackOffFromTwoToSixtyFourSecondsAndReadinessStartsOver) {
  Build();
  const double start = test_->world().time().realtimeSinceStartup();
  // Removes the load made at start-up, so the list holds retries only.
  log_->interstitialLoadTimes.clear();
  std::vector<double> waits;
  double failedAt = start;
  for (int failure = 0; failure < 7; ++failure) {
    fake_->interLoadFailed("no fill");
    failedAt = test_->world().time().realtimeSinceStartup();
    const size_t loads = log_->interstitialLoadTimes.size();
    ASSERT_TRUE(test_->StepUntil([&] { return log_->interstitialLoadTimes.size() > loads; }, 100));
    // Rounded because a retry happens on a step after its delay has run out, a little late.
    waits.push_back(std::round(log_->interstitialLoadTimes.back() - failedAt));
  }
  // The wait doubles with each failure, 2 to the power of the attempt, and stays at 64 from the
  // sixth on.
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  fake_->interReady();
  fake_->interLoadFailed("no fill");
  // Readiness set the count back to 0, so this failure is attempt 1 and not 8.
  EXPECT_EQ(ads().interRetryAttempt, 1);
  EXPECT_EQ(log().Count("Interstitial LOAD failed.Description = no fill "), 8);
  fake_->bannerLoadFailed("");
  EXPECT_EQ(log().Count("Banner LOAD failed.Description =  "), 1);
  EXPECT_EQ(AdsManager::RetryDelay(ads().bannerRetryAttempt), 2);
}

TEST(AdsDummyImplTest, ReportsVideosReadyButNeverShowsOrAnswers) {
  TestWorld test([](World& world) {
    engine::GameObject& services = world.CreateObject("Level");
    services.AddComponent<DelayHandler>();
    services.AddComponent<LevelManager>();
    // No SetImpl call follows, so the manager works with the back-end it has by default.
    services.AddComponent<AdsManager>();
  });
  AdsManager& ads = AdsManager::Instance();
  EXPECT_TRUE(ads.IsRewardedReady());
  bool answered = false;
  ads.onRewardedAdRewarded.Add([&] { answered = true; });
  ads.onRewardedAdFailedOrDiscarded.Add([&] { answered = true; });
  ads.ShowRewardedAd("x");
  test.StepSeconds(30);
  EXPECT_FALSE(answered);
  // With no outcome nothing empties the list, so both entries remain.
  EXPECT_EQ(ads.onRewardedAdRewarded.size(), 2u) << "the start-up entry and ours, still pending";
}

}  // namespace
}  // namespace game::Templates::Ads
