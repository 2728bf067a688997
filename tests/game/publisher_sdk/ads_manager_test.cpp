/*
 * Checks the adverts manager against a simulated mediation: when a request is accepted, who gets
 * an answer, how game time is paused and how revenue is reported. A typical test starts the
 * publisher world, arms the interstitials, steps past the interval, requests an advert and ends it
 * by hand with WatchActiveAd or CloseActiveAd, which is when the requester's callback runs. Tests
 * that need another configuration or revenue build their own PublisherWorld beside the fixture's.
 * Results are read from callbacks, session data, stored values, the log and the analytics records.
 */
#include "game/publisher_sdk/ads_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/application.h"
#include "engine/services/event_analytics.h"
#include "engine/ui/image.h"
#include "game/publisher_sdk/analytics_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "publisher_sdk/publisher_world.h"

namespace game::Quorvel::Tessel {
namespace {

using engine::AdFormat;
using engine::LogLevel;
using game::testing::PublisherWorld;
using game::testing::TestConfig;

class PublisherAdsTest : public ::testing::Test {
 protected:
  // The world is built but not started, so a test can still change the mediation's settings before
  // Start(). The default revenue of 0.01 lies far above the reporting threshold of 0.0001, so one
  // impression is enough for a report.
  explicit PublisherAdsTest(QVConfig config = TestConfig(), double revenue = 0.01)
      : world_(std::move(config), {}, revenue) {}

  AdsManager& Start() {
    world_.Start();
    return world_.ads();
  }
  AdsManager& ads() { return world_.ads(); }
  engine::AdMediation& mediation() { return world_.mediation(); }
  engine::Time& time() { return world_.world().time(); }
  void Step(double seconds) { world_.test().StepSeconds(seconds); }
  // The first request of a run only arms the manager.
  void Arm() {
    // The refusal is the wanted effect here: without this first request, a later one would be
    // refused however long the test had waited.
    ads().ShowInterstitial(nullptr, -1, false);
    ASSERT_TRUE(ads().canDisplayInterstitial());
  }
  std::vector<engine::EventRecord> Impressions() {
    std::vector<engine::EventRecord> found;
    for (const auto& record : world_.world().System<engine::EventAnalytics>().records()) {
      if (record.event == "ad_impression") found.push_back(record);
    }
    return found;
  }

  PublisherWorld world_;
};

TEST_F(PublisherAdsTest, TheFirstInterstitialRequestIsRefusedAndTheNextWaitsOneFullInterval) {
  Start();
  EXPECT_TRUE(mediation().IsInterstitialReady("inter-unit"));
  // With true the check leaves the interval out, with false it includes it. The pair tells a
  // manager that is not armed from one that is armed but too early.
  EXPECT_FALSE(ads().IsInterstitial(true)) << "not armed yet";
  int refused = 0;
  EXPECT_FALSE(ads().ShowInterstitial([&] { ++refused; }, -1, false));
  EXPECT_EQ(refused, 1) << "the refused request's action runs at once";
  EXPECT_TRUE(ads().IsInterstitial(true));
  EXPECT_FALSE(ads().IsInterstitial(false)) << "one interval after set-up";

  // The interval of 10 s has been running since set-up and not since the refused request, so a
  // little less than the full time is enough here.
  Step(9.8);
  EXPECT_TRUE(ads().IsInterstitial(false));
  int ended = 0;
  EXPECT_TRUE(ads().ShowInterstitial([&] { ++ended; }, -1, false));
  ASSERT_NE(mediation().activeFullScreenAd(), nullptr);
  EXPECT_TRUE(ads().interstitialVisible());
  // A shown interstitial has not ended yet; its callback waits for the close.
  EXPECT_EQ(ended, 0);
  mediation().CloseActiveAd();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(ads().interstitialVisible());
  EXPECT_NEAR(ads().delayInterstitial(), 10, 0.01) << "the interval restarts after an interstitial";
  EXPECT_EQ(world_.root().dataManager->GetInterstitialsNb(), 1);
  EXPECT_EQ(world_.root().analyticsManager->GetSession().interstitialShows, 1);
}

TEST_F(PublisherAdsTest, TheIntervalRunsInRealTimeAlsoWhilePaused) {
  Start();
  Arm();
  // A scale of 0 stops game time, so only a clock independent of it can finish the interval.
  time().SetTimeScale(0);
  Step(10);
  EXPECT_TRUE(ads().IsInterstitial(false));
}

TEST_F(PublisherAdsTest, ADelayedInterstitialShowsItsOverlayThenTheAdvertAfterGameSeconds) {
  Start();
  Arm();
  Step(10);
  // With a delay of 1 the request answers true while only the overlay is up. The step of 1.05 s
  // below passes the one-second wait with a few frames to spare.
  ASSERT_TRUE(ads().ShowInterstitial(nullptr, 1, false));
  EXPECT_TRUE(ads().iInterstitial->gameObject().activeSelf());
  EXPECT_EQ(mediation().activeFullScreenAd(), nullptr);
  Step(1.05);
  ASSERT_NE(mediation().activeFullScreenAd(), nullptr);
  mediation().CloseActiveAd();
  EXPECT_FALSE(ads().iInterstitial->gameObject().activeSelf());
}

TEST_F(PublisherAdsTest, ARewardedVideoPaysOnlyWhenPlayedToItsEnd) {
  Start();
  for (bool watched : {true, false}) {
    std::vector<bool> answers;
    ASSERT_TRUE(ads().ShowRewarded([&](bool rewarded) { answers.push_back(rewarded); }));
    EXPECT_TRUE(ads().rewardedVisible());
    EXPECT_TRUE(answers.empty());
    // Both endings answer exactly once and differ only in the value. The video counts as shown
    // either way, which gives the total of 2 after the loop.
    watched ? mediation().WatchActiveAd() : mediation().CloseActiveAd();
    EXPECT_EQ(answers, std::vector<bool>{watched});
    Step(0.2);  // the next video loads
  }
  EXPECT_EQ(world_.root().dataManager->GetRewardedsNb(), 2);
}

TEST_F(PublisherAdsTest, ARewardedRequestWithoutAVideoAnswersFalseAtOnce) {
  Start();
  ads().ShowRewarded(nullptr);
  mediation().WatchActiveAd();  // uses up the loaded video
  // The optional separates no answer at all from the answer false. No step follows the video just
  // used, so the next one has had no time to load.
  std::optional<bool> answer;
  EXPECT_FALSE(ads().ShowRewarded([&](bool rewarded) { answer = rewarded; }));
  EXPECT_EQ(answer, false);
}

TEST_F(PublisherAdsTest, ARewardedVideoRestartsTheIntervalAsConfiguredAndOverridden) {
  struct Case {
    bool configured;
    BooleanOverride override;
    bool restarts;
  };
  // The override decides unless it is NoOverride: a configured true with False gives no restart,
  // and a configured false with True gives one.
  const Case cases[] = {{true, BooleanOverride::NoOverride, true},
                        {true, BooleanOverride::False, false},
                        {false, BooleanOverride::True, true},
                        {false, BooleanOverride::NoOverride, false}};
  for (const Case& c : cases) {
    QVConfig config = TestConfig();
    config.rewardedResetDelay = c.configured;
    PublisherWorld world(config);
    world.Start();
    world.ads().rewardedResetDelayOverride = c.override;
    world.test().StepSeconds(10);
    // The interval must have run out first. Only then does a delay above 9 after the video prove a
    // restart at 10 and not a remainder.
    ASSERT_LE(world.ads().delayInterstitial(), 0);
    world.ads().ShowRewarded(nullptr);
    world.mediation().WatchActiveAd();
    EXPECT_EQ(world.ads().delayInterstitial() > 9, c.restarts)
        << "configured " << c.configured << ", override " << static_cast<int>(c.override);
  }
}

TEST_F(PublisherAdsTest, AFullScreenAdvertPausesTheGameAndGivesBackTheTimeScaleItFound) {
  Start();
  // A scale other than 1 is used so that a manager that simply wrote 1 back would be caught.
  time().SetTimeScale(0.5f);
  ads().ShowRewarded(nullptr);
  EXPECT_EQ(time().timeScale(), 0);
  Step(1);
  mediation().CloseActiveAd();
  EXPECT_EQ(time().timeScale(), 0.5f);

  // A hidden advert that this manager never paused for leaves the time scale alone.
  time().SetTimeScale(0.25f);
  // There is no pause to undo at this point, so the 0.5 remembered from the last advert must not
  // overwrite 0.25.
  ads().TimeScaleOn();
  EXPECT_EQ(time().timeScale(), 0.25f);
}

TEST_F(PublisherAdsTest, WithoutPauseGameDuringAdTheTimeScaleIsLeftAlone) {
  QVConfig config = TestConfig();
  config.PauseGameDuringAd = false;
  PublisherWorld world(config);
  world.Start();
  world.ads().ShowRewarded(nullptr);
  EXPECT_EQ(world.world().time().timeScale(), 1);
}

TEST_F(PublisherAdsTest, ASecondRequestWhileOneIsOnItsWayIsRefusedAndTheFirstKeepsItsAnswer) {
  Start();
  Arm();
  Step(10);
  std::vector<std::string> answers;
  // One advert on its way blocks both formats, so the interstitial is refused even though it is
  // armed and its interval is over. Refused requests are answered inside the call, while the first
  // requester waits for its video to end; that explains the order of the answers below.
  ASSERT_TRUE(
      ads().ShowRewarded([&](bool paid) { answers.push_back(paid ? "first paid" : "first not paid"); }));
  EXPECT_FALSE(
      ads().ShowRewarded([&](bool paid) { answers.push_back(paid ? "second paid" : "second not paid"); }));
  EXPECT_FALSE(ads().ShowInterstitial([&] { answers.push_back("interstitial"); }, -1, false));
  mediation().WatchActiveAd();
  EXPECT_EQ(answers, (std::vector<std::string>{"second not paid", "interstitial", "first paid"}));
}

TEST_F(PublisherAdsTest, AnAdvertThatFailsToDisplayStillAnswersItsRequester) {
  Start();
  Arm();
  Step(10);
  // The adverts load but cannot be shown, so no close will ever answer the requesters. The failure
  // itself has to do it, with false for the video, and must leave the time scale at 1. It logs one
  // error per format.
  mediation().settings().rewarded.failDisplays = true;
  mediation().settings().interstitial.failDisplays = true;
  std::optional<bool> paid;
  int interstitialEnded = 0;
  ads().ShowRewarded([&](bool rewarded) { paid = rewarded; });
  ads().ShowInterstitial([&] { ++interstitialEnded; }, -1, false);
  EXPECT_EQ(paid, false);
  EXPECT_EQ(interstitialEnded, 1);
  EXPECT_EQ(time().timeScale(), 1);
  EXPECT_EQ(world_.test().log().CountContaining(LogLevel::Error, "[Tessel - Ads] "), 2);
}

TEST_F(PublisherAdsTest, AnExceptionFromAnEndCallbackIsLoggedAndTheIntervalStillRestarts) {
  Start();
  Arm();
  Step(10);
  // An exception from the requester's callback must not cut short the manager's own work:
  // afterwards the interval is back near 10 and the time scale at 1.
  ads().ShowInterstitial([] { throw std::runtime_error("boom"); }, -1, false);
  mediation().CloseActiveAd();
  EXPECT_EQ(world_.test().log().Count("[Tessel - Ads] Error during interstitial end callback: boom"), 1);
  EXPECT_NEAR(ads().delayInterstitial(), 10, 0.01);
  EXPECT_EQ(time().timeScale(), 1);

  ads().ShowRewarded([](bool) { throw std::runtime_error("bang"); });
  mediation().WatchActiveAd();
  EXPECT_EQ(world_.test().log().Count("[Tessel - Ads] Error during rewarded end callback: bang"), 1);
}

TEST_F(PublisherAdsTest, ASceneLoadUnderAFullScreenAdvertDropsTheOldScenesAnswerAndGivesTimeBack) {
  engine::testing::TestWorld& test = world_.test();
  // Plays a requester that dies with its scene while its advert is still up.
  struct Shop : engine::Component {
    int paid = 0;
  };
  test.AddScene("Shop", [](engine::World& world) { world.CreateObject("Shop").AddComponent<Shop>(); });
  test.AddScene("Next", [](engine::World& world) { world.CreateObject("Empty"); });
  test.LoadScene("Shop");
  Start();
  Shop* shop = world_.world().FindObjectOfType<Shop>();
  // The second argument ties the answer to its owner. The callback holds a raw pointer to the
  // shop, so once the scene change has destroyed the shop, running it would touch freed memory.
  ads().ShowRewarded([shop](bool rewarded) { shop->paid += rewarded ? 1 : 0; }, shop);
  world_.world().LoadScene("Next");
  test.Step();
  ASSERT_EQ(world_.world().FindObjectOfType<Shop>(), nullptr);
  ASSERT_TRUE(mediation().WatchActiveAd()) << "the advert outlived the scene";
  // Dropping the answer does not skip the end of the pause: the time scale comes back although
  // nobody is told about the reward.
  EXPECT_EQ(time().timeScale(), 1);
  EXPECT_TRUE(test.log().Contains("rewarded end callback dropped"));
  EXPECT_NE(QVManager::Find(), nullptr) << "the root survives scene loads";
}

TEST_F(PublisherAdsTest, ALoadWithoutFillRetriesEveryTwoGameSecondsAndLogsTheFailureOnce) {
  // Set before Start() so that the very first load already fails.
  mediation().settings().interstitial.fillRate = 0;
  int failures = 0;
  mediation()
      .events(AdFormat::Interstitial)
      .onLoadFailed.Add([&](const std::string&, const engine::AdError&) { ++failures; });
  Start();
  // Nine seconds hold the first try and retries about two seconds apart; the bounds of 4 and 5
  // leave room for the time a load takes.
  Step(9);
  EXPECT_GE(failures, 4);
  EXPECT_LE(failures, 5);
  EXPECT_EQ(world_.test().log().CountContaining("Interstitial load failed"), 1);
  mediation().settings().interstitial.fillRate = 1;
  Step(2.2);
  EXPECT_TRUE(mediation().IsInterstitialReady("inter-unit"));
  // The success line carries the number of failed tries, so the single failure line loses no
  // information.
  EXPECT_EQ(world_.test().log().CountContaining("Interstitial loaded after " + std::to_string(failures)), 1);
}

TEST_F(PublisherAdsTest, SmallRevenuesWaitInThePendingMapUntilTheirSumIsWorthReporting) {
  // The running sums are 0.00004, 0.00008 and 0.00012, so the third impression is the first to
  // pass 0.0001.
  PublisherWorld world(TestConfig(), {}, 0.00004);  // 40 % of the threshold per impression
  world.Start();
  auto impressions = [&world] {
    int count = 0;
    for (const auto& r : world.world().System<engine::EventAnalytics>().records())
      count += r.event == "ad_impression";
    return count;
  };
  world.ads().HideBanner(true);
  // The banner may have reported revenue of its own by now, so the checks below compare with this
  // count and not with zero.
  const int bannerImpressions = impressions();
  for (int shown = 1; shown <= 3; ++shown) {
    world.ads().ShowRewarded(nullptr);
    world.mediation().CloseActiveAd();
    // Gives the next video time to load; without one the next request would be refused and add no
    // revenue.
    world.test().StepSeconds(0.2);
    const RevenueMap pending = world.root().dataManager->GetAmbrelRevenue();
    if (shown < 3) {
      EXPECT_EQ(impressions(), bannerImpressions) << "impression " << shown;
      // The key joins format, network and country, here Rewarded, NetA and FR, and its entry holds
      // the sum so far.
      EXPECT_NEAR(pending.at("RewardedNetAFR"), 0.00004 * shown, 1e-12);
    } else {
      // Reporting removes the entry, so the amount just sent cannot be counted again in a later
      // sum.
      EXPECT_FALSE(pending.contains("RewardedNetAFR"));
    }
  }
  ASSERT_EQ(impressions(), bannerImpressions + 1);
  const engine::EventRecord& record = world.world().System<engine::EventAnalytics>().records().back();
  std::vector<std::string> names;
  for (const auto& parameter : record.parameters)
    names.push_back(parameter.name);
  // The order matters as well as the names, because the checks below pick the value at position 4
  // and the source at position 1.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                             "currency"}));
  EXPECT_NEAR(std::get<double>(record.parameters[4].value), 0.00012, 1e-12);
  EXPECT_EQ(std::get<std::string>(record.parameters[1].value), "NetA");
  // The session keeps all three impressions, although analytics received a single event with their
  // sum.
  EXPECT_EQ(world.root().analyticsManager->GetSession().ads_rewarded.size(), 3u);
}

TEST_F(PublisherAdsTest, ARevenueAboveTheThresholdIsReportedAtOnce) {
  Start();
  ads().ShowRewarded(nullptr);
  mediation().CloseActiveAd();
  const std::vector<engine::EventRecord> reported = Impressions();
  ASSERT_FALSE(reported.empty());
  // Position 3 holds the format. The newest record is taken because the banner may have reported
  // before the video.
  EXPECT_EQ(std::get<std::string>(reported.back().parameters[3].value), "Rewarded");
  const AdData& ad = world_.root().analyticsManager->GetSession().ads_rewarded.back();
  EXPECT_EQ(ad.country_code, "FR");
  EXPECT_EQ(ad.ad_unit_id, "rewarded-unit");
  EXPECT_EQ(ad.currency, "");
}

TEST_F(PublisherAdsTest, ARevenueThatIsNotAnAmountReachesNeitherTheRecordsNorTheStore) {
  // Infinity would pass the threshold and spoil any sum it is added to, so it has to be dropped
  // before it reaches the session, the pending map or an event.
  PublisherWorld world(TestConfig(), {}, std::numeric_limits<double>::infinity());
  world.Start();
  world.ads().ShowRewarded(nullptr);
  world.mediation().CloseActiveAd();
  int impressions = 0;
  for (const auto& r : world.world().System<engine::EventAnalytics>().records())
    impressions += r.event == "ad_impression";
  EXPECT_EQ(impressions, 0);
  EXPECT_TRUE(world.root().analyticsManager->GetSession().ads_rewarded.empty());
  EXPECT_TRUE(world.root().dataManager->GetAmbrelRevenue().empty());
  EXPECT_GE(world.test().log().CountContaining(LogLevel::Error, "is not an amount; dropped"), 1);
}

TEST_F(PublisherAdsTest, EmptyAdUnitsLeaveTheirFormatsOffAndAskForNothing) {
  // The first round empties all three units, and the mediation is not even initialised. The second
  // empties only the rewarded one: the mediation starts and interstitials work, while videos stay
  // off.
  for (bool allEmpty : {true, false}) {
    QVConfig config = TestConfig();
    config.AndroidRewarded = "";
    if (allEmpty) config.AndroidInterstitial = config.AndroidBanner = "";
    PublisherWorld world(config);
    world.Start();
    AdsManager& ads = world.ads();
    EXPECT_EQ(world.test().log().Count("[Ads] not init"), allEmpty ? 1 : 0);
    EXPECT_EQ(world.mediation().initialised(), !allEmpty);
    EXPECT_FALSE(ads.rewardedEnabled());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_FALSE(ads.IsRewardBasedVideo());
    std::optional<bool> answer;
    // A format that is off still answers its requester, so a caller waiting for the result is not
    // left hanging.
    EXPECT_FALSE(ads.ShowRewarded([&](bool paid) { answer = paid; }));
    EXPECT_EQ(answer, false);
    EXPECT_EQ(world.mediation().activeFullScreenAd(), nullptr);
    EXPECT_EQ(ads.interstitialEnabled(), !allEmpty);
    // Serves as the arming request when the format is on; with the format off it changes nothing
    // and the check below stays false.
    ads.ShowInterstitial(nullptr, -1, false);
    EXPECT_EQ(ads.IsInterstitial(true), !allEmpty);
    EXPECT_FALSE(world.test().log().Contains("empty ad unit")) << "nothing was asked of the mediation";
  }
}

TEST_F(PublisherAdsTest, TheBannerShowsAtTheBottomWithItsBackdropAndCanBeHidden) {
  Start();
  // The view is fetched once and read again after HideBanner, so both checks of shown look at the
  // same banner.
  const engine::BannerView* banner = mediation().banner("banner-unit");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, engine::BannerPosition::BottomCentre);
  EXPECT_EQ(banner->placement, "MY_BANNER_PLACEMENT");
  EXPECT_TRUE(banner->shown);
  EXPECT_TRUE(ads().iBanner->gameObject().activeSelf());
  EXPECT_EQ(ads().iBanner->color(), engine::Color::White());
  // Recolours the backdrop that is already on screen, from white to clear, without a new banner
  // request from the test.
  ads().SetBannerTransparencyOverride(BooleanOverride::True);
  EXPECT_EQ(ads().iBanner->color(), engine::Color::Clear());
  ads().HideBanner(true);
  EXPECT_FALSE(banner->shown);
  EXPECT_FALSE(ads().iBanner->gameObject().activeSelf());
  EXPECT_EQ(world_.root().analyticsManager->GetSession().ads_banner.size(), 1u);
}

TEST_F(PublisherAdsTest, ConsentGoesToTheMediationsFlowInTheGdprRegionAndToThePrivacyPageElsewhere) {
  Start();
  ads().DisplayGDPR();
  EXPECT_EQ(world_.world().System<engine::Application>().openedUrls(),
            std::vector<std::string>{"https://privacy.example.com/test"});

  PublisherWorld europe;
  // In this region the same call shows the mediation's consent flow once and opens no page, so a
  // player gets one of the two and not both.
  europe.mediation().settings().geography = engine::ConsentGeography::Gdpr;
  europe.Start();
  europe.ads().DisplayGDPR();
  EXPECT_EQ(europe.mediation().consentFlowsShown(), 1);
  EXPECT_TRUE(europe.world().System<engine::Application>().openedUrls().empty());
}

}  // namespace
}  // namespace game::Quorvel::Tessel
