/*
 * Drives the simulated advert service through a TestWorld and checks the events it raises, their
 * order and the state it leaves behind. The fixture attaches an AdEventLog to the service; tests
 * change the settings, initialise, load, step the world past the configured delays, and then
 * compare the logged calls with an exact list. Settings that affect start-up have to be in place
 * before Initialise, and the helpers clear the log so that a test sees just its own events. Waits
 * are chosen slightly under and slightly over a delay to pin down when something happens. Tests
 * that need a particular seed or a fresh start build their own worlds.
 */
#include "engine/services/ad_mediation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

constexpr const char* kInter = "inter-unit";
constexpr const char* kRewarded = "rewarded-unit";
constexpr const char* kBanner = "banner-unit";

// Writes every event of every format as "<Format>.<event>[:<error code>]", plus the infos received.
class AdEventLog {
 public:
  // The handlers capture this object's address, so it must stay in place, neither copied nor
  // moved, for as long as the service can raise events. The format name is captured by value
  // because the string ends with its loop pass.
  explicit AdEventLog(AdMediation& ads) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
      AdEvents& e = ads.events(format);
      std::string name = AdFormatName(format);
      e.onLoaded.Add([this, name](const AdInfo& ad) { Add(name + ".loaded", ad); });
      e.onLoadFailed.Add([this, name](const std::string& unit, const AdError& error) {
        // A failed load reports a unit id and an error but no advert, so an AdInfo with just the
        // id is made up to keep the two lists in step.
        AdInfo ad;
        ad.adUnitId = unit;
        Add(name + ".loadFailed:" + Code(error), ad);
      });
      e.onDisplayFailed.Add([this, name](const AdInfo& ad, const AdError& error) {
        Add(name + ".displayFailed:" + Code(error), ad);
      });
      e.onDisplayed.Add([this, name](const AdInfo& ad) { Add(name + ".displayed", ad); });
      e.onRevenuePaid.Add([this, name](const AdInfo& ad) { Add(name + ".revenue", ad); });
      e.onRewardReceived.Add([this, name](const AdInfo& ad) { Add(name + ".reward", ad); });
      e.onClicked.Add([this, name](const AdInfo& ad) { Add(name + ".clicked", ad); });
      e.onHidden.Add([this, name](const AdInfo& ad) { Add(name + ".hidden", ad); });
    }
  }

  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<AdInfo>& infos() const { return infos_; }
  // Counts exact matches, so a failure has to be asked for with its error code included.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
  }
  void Clear() {
    calls_.clear();
    infos_.clear();
  }

 private:
  static std::string Code(const AdError& error) { return std::to_string(static_cast<int>(error.code)); }
  // Both lists grow together, which makes infos()[i] the advert information that came with
  // calls()[i].
  void Add(std::string call, const AdInfo& ad) {
    calls_.push_back(std::move(call));
    infos_.push_back(ad);
  }
  std::vector<std::string> calls_;
  std::vector<AdInfo> infos_;
};

// Builds the same text that AdEventLog writes for a failure, the call name, a colon and the
// numeric code, so the two formats have to change together.
std::string Failed(const char* call, AdErrorCode code) {
  return std::string(call) + ":" + std::to_string(static_cast<int>(code));
}

// Member order matters: the world is built first, then the reference to its advert service, then
// the log that subscribes to that service. Destruction runs the other way round.
class AdMediationTest : public ::testing::Test {
 protected:
  AdMediationTest() : ads(test.world().System<AdMediation>()), events(ads) {}

  // Reads the delay from the settings, so a test that wants another delay sets it before this
  // call. The extra 0.05 seconds carries the clock past the moment itself, and clearing the log
  // drops whatever start-up raised.
  void Initialise() {
    ads.Initialise();
    test.StepSeconds(ads.settings().initialiseSeconds + 0.05);
    ASSERT_TRUE(ads.initialised());
    events.Clear();
  }
  // Loads both full-screen units and waits until they are ready.
  void LoadFullScreen() {
    ads.LoadInterstitial(kInter);
    ads.LoadRewarded(kRewarded);
    // The two loads run side by side, so waiting for the longer delay covers both.
    test.StepSeconds(std::max(ads.settings().interstitial.loadSeconds, ads.settings().rewarded.loadSeconds) +
                     0.05);
    ASSERT_TRUE(ads.IsInterstitialReady(kInter));
    ASSERT_TRUE(ads.IsRewardedReady(kRewarded));
    events.Clear();
  }

  TestWorld test;
  AdMediation& ads;
  AdEventLog events;
};

// Start-up ---------------------------------------------------------------------------------------------

TEST_F(AdMediationTest, InitialisesAfterItsDelayWithTheConfiguredRegionOnce) {
  // With a delay of 0.5 seconds, the first check comes at 0.45, before the event, and the second
  // stretch reaches 0.55, after it.
  ads.settings().initialiseSeconds = 0.5;
  ads.settings().geography = ConsentGeography::Gdpr;
  ads.settings().countryCode = "DE";
  std::vector<SdkConfiguration> raised;
  ads.onInitialised.Add([&](const SdkConfiguration& configuration) { raised.push_back(configuration); });

  ads.Initialise();
  EXPECT_EQ(ads.configuration().consentGeography, ConsentGeography::Unknown)
      << "nothing known before the event";
  EXPECT_EQ(ads.configuration().countryCode, "");
  test.StepSeconds(0.45);
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(ads.initialised());

  test.StepSeconds(0.1);
  // Called again once start-up is over. The second that follows is twice the delay, long enough
  // for a repeated event to show up in the list.
  ads.Initialise();
  test.StepSeconds(1.0);
  ASSERT_EQ(raised.size(), 1u) << "a second Initialise is ignored";
  EXPECT_EQ(raised[0].consentGeography, ConsentGeography::Gdpr);
  EXPECT_EQ(raised[0].countryCode, "DE");
  EXPECT_EQ(ads.configuration().countryCode, "DE");
}

// The failure is held back until the next frame, so a caller can finish its own work after the
// load call before any handler runs. The unit ends up Failed, not Idle.
TEST_F(AdMediationTest, LoadsBeforeInitialisationFailOnTheNextFrame) {
  ads.LoadRewarded(kRewarded);
  EXPECT_TRUE(events.calls().empty()) << "never inside the call that asked";
  test.Step();
  EXPECT_EQ(events.calls(),
            std::vector<std::string>{Failed("Rewarded.loadFailed", AdErrorCode::NotInitialised)});
  EXPECT_EQ(ads.state(AdFormat::Rewarded, kRewarded), AdUnitState::Failed);
}

// Setting the same parameter twice keeps the later value, and a parameter that was never set reads
// as an empty string.
TEST_F(AdMediationTest, SetUpCallsAreKept) {
  ads.SetUserId("user-1");
  ads.SetVerboseLogging(true);
  ads.SetExtraParameter("disable_all_logs", "false");
  ads.SetExtraParameter("disable_all_logs", "true");
  EXPECT_EQ(ads.userId(), "user-1");
  EXPECT_TRUE(ads.verboseLogging());
  EXPECT_EQ(ads.extraParameter("disable_all_logs"), "true");
  EXPECT_EQ(ads.extraParameter("never set"), "");
}

// Full-screen adverts ----------------------------------------------------------------------------------

enum class Answer { Watch, Close, ClickThenClose };

// One way of showing and answering an advert, with the complete list of events it must raise from
// the show call to the end.
struct ShowCase {
  const char* label;
  AdFormat format;
  Answer answer;
  std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument lookup and prints the label for a parameter where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* out) {
  *out << c.label;
}

class FullScreenOrder : public AdMediationTest, public ::testing::WithParamInterface<ShowCase> {};

// Shows an advert, leaves it unanswered for 30 frames to prove that it does not close by itself,
// then gives the answer and compares the whole log. The log was cleared after loading, so the
// first entry comes from the show.
TEST_P(FullScreenOrder, EventsComeInOrderWithOneAdvertsInformation) {
  const ShowCase& c = GetParam();
  Initialise();
  LoadFullScreen();
  const char* unit = c.format == AdFormat::Rewarded ? kRewarded : kInter;
  if (c.format == AdFormat::Rewarded) {
    ads.ShowRewarded(unit, "Upgrade");
  } else {
    ads.ShowInterstitial(unit, "Finish");
  }
  ASSERT_NE(ads.activeFullScreenAd(), nullptr);
  EXPECT_EQ(ads.state(c.format, unit), AdUnitState::Showing);
  test.Step(30);
  EXPECT_NE(ads.activeFullScreenAd(), nullptr) << "stays on screen until answered";

  if (c.answer == Answer::ClickThenClose) {
    // A click leaves the advert on screen, which is why the close that follows must still be
    // accepted.
    EXPECT_TRUE(ads.ClickActiveAd());
  }
  EXPECT_TRUE(c.answer == Answer::Watch ? ads.WatchActiveAd() : ads.CloseActiveAd());

  EXPECT_EQ(events.calls(), c.expected);
  EXPECT_EQ(ads.activeFullScreenAd(), nullptr);
  EXPECT_EQ(ads.state(c.format, unit), AdUnitState::Idle) << "a shown advert is used up";
  // The first event's information is the reference for the rest. Revenue is drawn from the
  // format's configured range and must then stay the same through the later events.
  const AdInfo& first = events.infos().front();
  EXPECT_EQ(first.adUnitId, unit);
  EXPECT_EQ(first.format, c.format);
  EXPECT_EQ(first.placement, c.format == AdFormat::Rewarded ? "Upgrade" : "Finish");
  const auto& networks = ads.settings().networks;
  EXPECT_NE(std::find(networks.begin(), networks.end(), first.networkName), networks.end());
  EXPECT_FALSE(first.networkPlacement.empty());
  EXPECT_FALSE(first.creativeId.empty());
  const AdFormatSimulation& simulation = ads.settings().format(c.format);
  EXPECT_GE(first.revenue, simulation.minRevenue);
  EXPECT_LE(first.revenue, simulation.maxRevenue);
  for (const AdInfo& info : events.infos()) {
    EXPECT_EQ(info.creativeId, first.creativeId);
    EXPECT_EQ(info.revenue, first.revenue);
    EXPECT_EQ(info.placement, first.placement);
  }
}

// Only a rewarded advert watched to the end gives a reward; an interstitial raises the same three
// events whether watched or closed. The labels become part of the test names, so they must be
// unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AdMediation, FullScreenOrder,
    ::testing::Values(
        ShowCase{"RewardedWatched",
                 AdFormat::Rewarded,
                 Answer::Watch,
                 {"Rewarded.displayed", "Rewarded.revenue", "Rewarded.reward", "Rewarded.hidden"}},
        ShowCase{"RewardedClosedEarly",
                 AdFormat::Rewarded,
                 Answer::Close,
                 {"Rewarded.displayed", "Rewarded.revenue", "Rewarded.hidden"}},
        ShowCase{"RewardedClickedThenClosed",
                 AdFormat::Rewarded,
                 Answer::ClickThenClose,
                 {"Rewarded.displayed", "Rewarded.revenue", "Rewarded.clicked", "Rewarded.hidden"}},
        ShowCase{"InterstitialWatched",
                 AdFormat::Interstitial,
                 Answer::Watch,
                 {"Interstitial.displayed", "Interstitial.revenue", "Interstitial.hidden"}},
        ShowCase{"InterstitialClosedEarly",
                 AdFormat::Interstitial,
                 Answer::Close,
                 {"Interstitial.displayed", "Interstitial.revenue", "Interstitial.hidden"}}),
    [](const ::testing::TestParamInfo<ShowCase>& param) { return std::string(param.param.label); });

TEST_F(AdMediationTest, AHiddenHandlerCanLoadAndShowTheNext) {
  ads.settings().rewarded.loadSeconds = 0.5;
  Initialise();
  LoadFullScreen();
  // The unit has to be free again by the time onHidden runs, or this load would not take. The
  // Loading state seen straight after WatchActiveAd shows that it did.
  ads.events(AdFormat::Rewarded).onHidden.Add([&](const AdInfo& ad) { ads.LoadRewarded(ad.adUnitId); });
  ads.ShowRewarded(kRewarded);
  ads.WatchActiveAd();
  EXPECT_EQ(ads.state(AdFormat::Rewarded, kRewarded), AdUnitState::Loading);
  // Passes the 0.5 second load delay set above. The advert shown next is the second in this world,
  // hence the impression of 2.
  test.StepSeconds(0.55);
  ads.ShowRewarded(kRewarded);
  EXPECT_NE(ads.activeFullScreenAd(), nullptr);
  EXPECT_EQ(ads.activeFullScreenAd()->impression, 2u);
}

TEST_F(AdMediationTest, AnAdvertOnScreenCarriesHowLongItPlaysForWhoeverAnswersIt) {
  ads.settings().rewarded.playSeconds = 6;
  ads.settings().interstitial.playSeconds = -1;  // below its limit: no wait at all
  Initialise();
  LoadFullScreen();
  // Time passes between loading and showing so that the two moments differ. The end must be
  // counted from the show: shown at time t, it ends at t + 6.
  test.StepSeconds(2);
  ads.ShowRewarded(kRewarded);
  const ActiveFullScreenAd* video = ads.activeFullScreenAd();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->playSeconds, 6);
  EXPECT_NEAR(video->endsAtRealTime(), test.world().time().realtimeSinceStartup() + 6, 1e-9);
  // Closing works before the 6 seconds are up, so the play time is information for whoever answers
  // and does not hold the advert on screen. The interstitial can take its place at once, with its
  // -1 raised to 0.
  ads.CloseActiveAd();
  ads.ShowInterstitial(kInter);
  EXPECT_EQ(ads.activeFullScreenAd()->playSeconds, 0);
}

TEST_F(AdMediationTest, AnAnswerGivenWhileDisplayingWaitsUntilRevenueIsPaid) {
  Initialise();
  LoadFullScreen();
  // The answer arrives in the middle of ShowRewarded, after displayed and before revenue. It is
  // kept until revenue has been raised, so the order is the usual one and the advert is already
  // gone when the call returns.
  ads.events(AdFormat::Rewarded).onDisplayed.Add([&](const AdInfo&) { ads.WatchActiveAd(); });
  ads.ShowRewarded(kRewarded);
  EXPECT_EQ(events.calls(), (std::vector<std::string>{"Rewarded.displayed", "Rewarded.revenue",
                                                      "Rewarded.reward", "Rewarded.hidden"}));
  EXPECT_EQ(ads.activeFullScreenAd(), nullptr);
}

// Each of the three answers returns false and logs one warning, which gives the count of 3, and no
// advert event is raised.
TEST_F(AdMediationTest, AnswersWithoutAnAdvertOnScreenAreRefused) {
  EXPECT_FALSE(ads.WatchActiveAd());
  EXPECT_FALSE(ads.CloseActiveAd());
  EXPECT_FALSE(ads.ClickActiveAd());
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "ads: "), 3);
  EXPECT_TRUE(events.calls().empty());
}

TEST_F(AdMediationTest, TheAutomaticAnswerComesAfterItsDelay) {
  struct Case {
    AdAutoAnswer answer;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{AdAutoAnswer::Watch, {"Rewarded.reward", "Rewarded.hidden"}},
                        Case{AdAutoAnswer::Close, {"Rewarded.hidden"}}}) {
    // Each case gets a world of its own, so neither its settings nor an advert left from the other
    // case can carry over.
    TestWorld local;
    auto& mediation = local.world().System<AdMediation>();
    mediation.settings().autoAnswer = c.answer;
    mediation.settings().autoAnswerSeconds = 3;
    mediation.Initialise();
    local.StepSeconds(1);
    mediation.LoadRewarded(kRewarded);
    local.StepSeconds(2);
    ASSERT_TRUE(mediation.IsRewardedReady(kRewarded));
    // Attached after loading, so the log starts with the show and its first two entries are
    // displayed and revenue. Those are the two skipped when the rest is compared.
    AdEventLog log(mediation);
    mediation.ShowRewarded(kRewarded);
    // The answer is due 3 seconds after the show: at 2.9 the advert is still up, and at 3.1 it has
    // been answered.
    local.StepSeconds(2.9);
    EXPECT_EQ(log.calls().size(), 2u) << "displayed and revenue only, still on screen";
    local.StepSeconds(0.2);
    std::vector<std::string> after(log.calls().begin() + 2, log.calls().end());
    EXPECT_EQ(after, c.expected);
  }
}

// Load timing, fill and failures -----------------------------------------------------------------------

TEST_F(AdMediationTest, ALoadCompletesAfterItsRealTimeDelayEvenWhileTheGameIsPaused) {
  ads.settings().interstitial.loadSeconds = 2.0;
  Initialise();
  // A time scale of 0 stops game time but not real time, and the load is measured in real time. It
  // is still loading at 1.9 of its 2 seconds and ready at 2.05.
  test.world().time().SetTimeScale(0);
  ads.LoadInterstitial(kInter);
  ads.LoadInterstitial(kInter);  // already loading: ignored
  EXPECT_EQ(ads.state(AdFormat::Interstitial, kInter), AdUnitState::Loading);
  test.StepSeconds(1.9);
  EXPECT_FALSE(ads.IsInterstitialReady(kInter));
  EXPECT_TRUE(events.calls().empty());
  test.StepSeconds(0.15);
  EXPECT_TRUE(ads.IsInterstitialReady(kInter));
  // A single loaded event also proves that the second request did not start a load of its own.
  EXPECT_EQ(events.calls(), std::vector<std::string>{"Interstitial.loaded"});
}

// Loads `count` distinct rewarded units and returns each outcome: the network name, or "no fill".
std::vector<std::string> LoadOutcomes(uint64_t seed, double fillRate, int count) {
  TestWorldOptions options;
  options.seed = seed;
  TestWorld local(options);
  auto& ads = local.world().System<AdMediation>();
  ads.settings().rewarded.fillRate = fillRate;
  ads.Initialise();
  local.StepSeconds(ads.settings().initialiseSeconds + 0.05);
  // One slot for each unit, empty until its outcome arrives. Unit ids are the numbers 0 to count -
  // 1, so a handler turns the id back into its slot and the order of completion does not matter.
  std::vector<std::string> outcomes(static_cast<size_t>(count));
  ads.events(AdFormat::Rewarded).onLoaded.Add([&](const AdInfo& ad) {
    // The revenue is joined to the network name, so comparing two runs also compares what the
    // adverts paid.
    outcomes[std::stoul(ad.adUnitId)] = ad.networkName + " " + std::to_string(ad.revenue);
  });
  ads.events(AdFormat::Rewarded).onLoadFailed.Add([&](const std::string& unit, const AdError& error) {
    EXPECT_EQ(error.code, AdErrorCode::NoFill);
    outcomes[std::stoul(unit)] = "no fill";
  });
  for (int i = 0; i < count; ++i)
    ads.LoadRewarded(std::to_string(i));
  local.StepSeconds(ads.settings().rewarded.loadSeconds + 0.05);
  return outcomes;
}

// An empty slot means that no outcome came, so it is left out along with "no fill".
int Filled(const std::vector<std::string>& outcomes) {
  return static_cast<int>(std::count_if(outcomes.begin(), outcomes.end(),
                                        [](const std::string& o) { return !o.empty() && o != "no fill"; }));
}

TEST(AdMediationFill, TheFillRateHoldsAndTheSameSeedGivesTheSameAdverts) {
  std::vector<std::string> first = LoadOutcomes(7, 0.3, 400);
  ASSERT_EQ(std::count(first.begin(), first.end(), ""), 0) << "every load has an outcome";
  // At a fill rate of 0.3, 400 loads should fill about 120. The standard deviation is about 9, so
  // the limits of 90 and 150 lie a little over three deviations away. The seed is fixed, so the
  // count does not vary between runs.
  int filled = Filled(first);
  EXPECT_GT(filled, 90);
  EXPECT_LT(filled, 150);
  EXPECT_EQ(LoadOutcomes(7, 0.3, 400), first);
  EXPECT_NE(LoadOutcomes(8, 0.3, 400), first);
  EXPECT_EQ(Filled(LoadOutcomes(7, 1.0, 100)), 100);
  EXPECT_EQ(Filled(LoadOutcomes(7, 0.0, 100)), 0);
}

// Both worlds start from the same default options, and one of them loads 20 adverts. Their next
// random numbers can match only if the adverts draw from a sequence separate from the game's,
// which keeps a game's course the same with or without them.
TEST(AdMediationFill, AdvertsDoNotShiftTheGamesRandomSequence) {
  TestWorld quiet;
  TestWorld busy;
  auto& ads = busy.world().System<AdMediation>();
  ads.Initialise();
  busy.StepSeconds(1);
  for (int i = 0; i < 20; ++i)
    ads.LoadInterstitial("unit " + std::to_string(i));
  busy.StepSeconds(2);
  EXPECT_EQ(busy.world().random().NextUInt(), quiet.world().random().NextUInt());
}

TEST_F(AdMediationTest, InjectedLoadFailuresAreReportedAndALaterLoadCanSucceed) {
  ads.settings().interstitial.failLoads = true;
  Initialise();
  ads.LoadInterstitial(kInter);
  test.StepSeconds(ads.settings().interstitial.loadSeconds + 0.05);
  EXPECT_EQ(events.calls(),
            std::vector<std::string>{Failed("Interstitial.loadFailed", AdErrorCode::LoadFailed)});
  EXPECT_EQ(events.infos()[0].adUnitId, kInter);
  EXPECT_EQ(ads.state(AdFormat::Interstitial, kInter), AdUnitState::Failed);

  // A Failed unit accepts a new load without any reset, and the changed setting applies to that
  // load.
  ads.settings().interstitial.failLoads = false;
  ads.LoadInterstitial(kInter);
  test.StepSeconds(ads.settings().interstitial.loadSeconds + 0.05);
  EXPECT_TRUE(ads.IsInterstitialReady(kInter));
}

// Covers three refusals, checked straight after the call with no frame in between: a unit that
// never loaded, another advert on screen, and an injected display failure. They differ in what
// becomes of the loaded advert.
TEST_F(AdMediationTest, ShowsThatCannotDisplayRaiseDisplayFailedInsideTheCall) {
  Initialise();
  ads.ShowRewarded("never loaded", "Shop");
  ASSERT_EQ(events.calls(),
            std::vector<std::string>{Failed("Rewarded.displayFailed", AdErrorCode::NotReady)});
  EXPECT_EQ(events.infos()[0].adUnitId, "never loaded");
  EXPECT_EQ(events.infos()[0].placement, "Shop");

  LoadFullScreen();
  ads.ShowInterstitial(kInter);
  events.Clear();
  ads.ShowRewarded(kRewarded);
  EXPECT_EQ(events.calls(),
            std::vector<std::string>{Failed("Rewarded.displayFailed", AdErrorCode::FullScreenAdShowing)});
  EXPECT_TRUE(ads.IsRewardedReady(kRewarded)) << "the refused advert is kept";
  ads.CloseActiveAd();

  // Set after the advert has loaded, so it takes effect at the show. Unlike the refusal above,
  // this failure consumes the advert and leaves the unit Idle.
  ads.settings().rewarded.failDisplays = true;
  events.Clear();
  ads.ShowRewarded(kRewarded);
  EXPECT_EQ(events.calls(),
            std::vector<std::string>{Failed("Rewarded.displayFailed", AdErrorCode::DisplayFailed)});
  EXPECT_EQ(ads.activeFullScreenAd(), nullptr);
  EXPECT_EQ(ads.state(AdFormat::Rewarded, kRewarded), AdUnitState::Idle) << "used up: the caller loads again";
}

// Banners ----------------------------------------------------------------------------------------------

TEST_F(AdMediationTest, ABannerPaysEachTimeItComesOnScreenLoaded) {
  Initialise();
  // Creating the banner starts its load, and showing it earlier than that load completes is
  // allowed. Revenue then follows the loaded event, since both conditions, shown and loaded, are
  // met at that moment.
  ads.CreateBanner(kBanner, BannerPosition::BottomCentre);
  ads.SetBannerPlacement(kBanner, "MY_BANNER_PLACEMENT");
  ads.ShowBanner(kBanner);
  ASSERT_NE(ads.banner(kBanner), nullptr);
  EXPECT_EQ(ads.banner(kBanner)->position, BannerPosition::BottomCentre);
  EXPECT_TRUE(ads.banner(kBanner)->shown);
  EXPECT_TRUE(events.calls().empty()) << "nothing to pay before it loads";

  test.StepSeconds(ads.settings().banner.loadSeconds + 0.05);
  EXPECT_EQ(events.calls(), (std::vector<std::string>{"Banner.loaded", "Banner.revenue"}));
  EXPECT_EQ(events.infos()[1].placement, "MY_BANNER_PLACEMENT");
  EXPECT_EQ(events.infos()[1].format, AdFormat::Banner);
  EXPECT_TRUE(ads.ClickBanner(kBanner));

  ads.HideBanner(kBanner);
  EXPECT_FALSE(ads.banner(kBanner)->shown);
  EXPECT_FALSE(ads.ClickBanner(kBanner)) << "a hidden banner cannot be clicked";
  // Repeated calls change nothing: two hides and two shows add one revenue event, for the single
  // change from hidden to shown.
  ads.HideBanner(kBanner);
  ads.ShowBanner(kBanner);
  ads.ShowBanner(kBanner);
  EXPECT_EQ(events.calls(), (std::vector<std::string>{"Banner.loaded", "Banner.revenue", "Banner.clicked",
                                                      "Banner.revenue"}));
}

TEST_F(AdMediationTest, AFailedBannerRetriesOnItsOwn) {
  ads.settings().banner.failLoads = true;
  ads.settings().bannerRetrySeconds = 4;
  Initialise();
  ads.CreateBanner(kBanner, BannerPosition::TopCentre);
  test.StepSeconds(ads.settings().banner.loadSeconds + 0.05);
  EXPECT_EQ(events.calls(), std::vector<std::string>{Failed("Banner.loadFailed", AdErrorCode::LoadFailed)});
  // Cleared before the retry is due, so the retry can succeed. The failure came one load delay
  // after creation and the retry follows 4 seconds later: the next check falls about 3.55 seconds
  // after the failure, still Failed, and the last one after the retry's own load delay as well.
  ads.settings().banner.failLoads = false;
  test.StepSeconds(3.5);
  EXPECT_EQ(ads.banner(kBanner)->state, AdUnitState::Failed);
  test.StepSeconds(0.6 + ads.settings().banner.loadSeconds);
  EXPECT_EQ(ads.banner(kBanner)->state, AdUnitState::Ready);
  EXPECT_EQ(events.Count("Banner.loaded"), 1);
}

// The three calls that act on a banner log one warning each. The lookup through banner() returns
// null and logs nothing more.
TEST_F(AdMediationTest, BannerCallsForAnUnknownBannerAreLoggedAndIgnored) {
  ads.ShowBanner("nope");
  ads.HideBanner("nope");
  ads.SetBannerPlacement("nope", "x");
  EXPECT_EQ(ads.banner("nope"), nullptr);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "never created"), 3);
}

// Consent and debugger ---------------------------------------------------------------------------------

TEST(AdMediationConsent, TheFlowAnswersOnceWithTheOutcomeForTheRegion) {
  // An empty error means that the flow succeeds, and shown is how many flows must be counted as
  // put before the user. A refused flow reports its error and is not counted.
  struct Case {
    ConsentGeography geography;
    bool initialise;
    std::optional<AdErrorCode> error;
    int shown;
  };
  for (const Case& c : {Case{ConsentGeography::Gdpr, true, std::nullopt, 1},
                        Case{ConsentGeography::Other, true, AdErrorCode::ConsentNotApplicable, 0},
                        Case{ConsentGeography::Gdpr, false, AdErrorCode::NotInitialised, 0}}) {
    TestWorld test;
    auto& ads = test.world().System<AdMediation>();
    ads.settings().geography = c.geography;
    ads.settings().consentFlowSeconds = 2;
    if (c.initialise) {
      ads.Initialise();
      test.StepSeconds(1);
    }
    std::vector<ConsentFlowResult> results;
    ads.ShowConsentFlowForExistingUser([&](const ConsentFlowResult& result) { results.push_back(result); });
    EXPECT_TRUE(results.empty()) << "never inside the call";
    // A refusal arrives within 0.05 seconds. A flow that is shown takes its 2 seconds: no answer
    // at 1.9, one at 2.05.
    test.StepSeconds(c.error ? 0.05 : 1.9);
    if (!c.error) {
      EXPECT_TRUE(results.empty()) << "the user takes consentFlowSeconds";
      test.StepSeconds(0.15);
    }
    // Waits longer than a whole flow so that a second answer would be caught by the size check
    // below.
    test.StepSeconds(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].ok(), !c.error);
    if (c.error) {
      EXPECT_EQ(results[0].error->code, *c.error);
    }
    EXPECT_EQ(ads.consentFlowsShown(), c.shown);
  }
}

TEST_F(AdMediationTest, TheDebuggerListsEveryAdUnit) {
  Initialise();
  LoadFullScreen();
  // No frame runs between creating the banner and opening the debugger, and ShowBanner is not
  // called, so the listing must give it as loading and hidden.
  ads.CreateBanner(kBanner, BannerPosition::BottomCentre);
  ads.ShowMediationDebugger();
  EXPECT_EQ(ads.debuggerOpenings(), 1);
  EXPECT_EQ(test.log().Count("ads: debugger: Interstitial inter-unit ready"), 1);
  EXPECT_EQ(test.log().Count("ads: debugger: Rewarded rewarded-unit ready"), 1);
  EXPECT_EQ(test.log().Count("ads: debugger: Banner banner-unit loading hidden"), 1);
}

}  // namespace
}  // namespace engine::testing
