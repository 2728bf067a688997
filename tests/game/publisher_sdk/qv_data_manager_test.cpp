/*
 * Reads and writes the publisher's stored player data through its manager, then compares what the
 * getters return with the raw preference keys and with the events two services recorded. The
 * fixture starts a full world first, so every test begins with one launch already counted and the
 * first adverts loaded. The manager and prefs() work on the same store, so a test can plant a bad
 * value under a key and watch the manager read it. Milestones are followed from a counter to the
 * attribution and analytics lists, which keep growing for as long as the world lives.
 */
#include "game/publisher_sdk/qv_data_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "engine/services/attribution.h"
#include "engine/services/event_analytics.h"
#include "publisher_sdk/publisher_world.h"

namespace game::Quorvel::Tessel {
namespace {

using game::testing::PublisherWorld;

class QVDataManagerTest : public ::testing::Test {
 protected:
  QVDataManagerTest() { world_.Start(); }
  QVDataManager& data() { return *world_.root().dataManager; }
  engine::PrefsStore& prefs() { return world_.test().prefs(); }
  std::vector<std::string> Attribution() {
    std::vector<std::string> names;
    for (const auto& record : world_.world().System<engine::Attribution>().sentEvents())
      names.push_back(record.event);
    return names;
  }
  // The publisher's own events (the banner's revenue reports are not this store's business).
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& record : world_.world().System<engine::EventAnalytics>().records()) {
      // rfind with start position 0 can match only at the very beginning, so this is a prefix
      // test: "qv_level_finished" passes, a name with "qv_" further in does not.
      if (record.event.rfind("qv_", 0) == 0) names.push_back(record.event);
    }
    return names;
  }

  PublisherWorld world_;
};

TEST_F(QVDataManagerTest, AFreshInstallationReadsTheDefaults) {
  EXPECT_EQ(data().GetPlayerGameCount(), 0);
  EXPECT_EQ(data().GetPlayerLaunchCount(), 1) << "this launch, counted when the root starts";
  EXPECT_TRUE(data().GetGdprAds());
  EXPECT_TRUE(data().GetGdprAnalytics());
  EXPECT_EQ(data().GetLanguage(), "EN");
  EXPECT_EQ(data().GetPlayerSample(), "");
  EXPECT_FALSE(data().HasPlayerSample());
  EXPECT_TRUE(data().GetAmbrelRevenue().empty());
  EXPECT_FALSE(data().GetDebugWindowOpened());
  EXPECT_GT(prefs().GetInt("TIMESTAMP1", 0), 1600000000) << "the first start is stamped in Unix seconds";
  EXPECT_GE(data().GetDiffTimestamp(), 0);
}

TEST_F(QVDataManagerTest, KeysCarryTheVersionSuffixAndBareKeysAreNotSeen) {
  data().SetLanguage("FR");
  EXPECT_EQ(prefs().GetString("LANGUAGE1", ""), "FR");
  EXPECT_FALSE(prefs().HasKey("LANGUAGE"));
  // The bare key is planted with 9 to show that it is ignored: the getter still reads 0, and the
  // increment counts from 0, so the suffixed key ends at 1 and not at 10.
  prefs().SetInt("QV_PLAYER_GAME_COUNT", 9);
  EXPECT_EQ(data().GetPlayerGameCount(), 0);
  data().IncrementPlayerGameCount();
  EXPECT_EQ(prefs().GetInt("QV_PLAYER_GAME_COUNT1", 0), 1);
}

TEST_F(QVDataManagerTest, ABoolIsTrueOnlyForOne) {
  // A non-zero integer is not enough for true: 2 reads as false although consent defaults to true
  // when the key is absent.
  prefs().SetInt("GDPR_ADS1", 2);
  EXPECT_FALSE(data().GetGdprAds());
  prefs().SetInt("GDPR_ADS1", 1);
  EXPECT_TRUE(data().GetGdprAds());
}

TEST_F(QVDataManagerTest, AStoredValueThatDoesNotParseReadsAsDefaultWithOneWarningUntilTheNextWrite) {
  prefs().SetString("INTERSTITIALS_NB1", "lots");
  // This is valid JSON with text where an amount belongs. One such entry makes the whole map read
  // as empty.
  prefs().SetString("AMBREL_REVENUE1", "{\"RewardedNetAFR\": \"much\"}");
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(data().GetInterstitialsNb(), 0);
    EXPECT_TRUE(data().GetAmbrelRevenue().empty());
  }
  EXPECT_EQ(world_.test().log().CountContaining(engine::LogLevel::Warning, "INTERSTITIALS_NB1"), 1);
  EXPECT_EQ(world_.test().log().CountContaining(engine::LogLevel::Warning, "AMBREL_REVENUE1"), 1);

  data().IncrementInterstitialsNb();
  data().SetAmbrelRevenue({{"BannerNetAFR", 0.00005}});
  EXPECT_EQ(prefs().GetInt("INTERSTITIALS_NB1", -1), 1) << "the write replaced the bad text by a number";
  EXPECT_EQ(data().GetAmbrelRevenue().at("BannerNetAFR"), 0.00005);
  // Still two in total, one for each key: reading the revenue map back after the write added no
  // third warning.
  EXPECT_EQ(world_.test().log().Count(engine::LogLevel::Warning), 2);
}

TEST_F(QVDataManagerTest, AnAmountThatIsNotMoneyIsNeverWritten) {
  // The keys of bad amounts survive with the value 0, so at() finds them. The tiny valid amount
  // must come back exactly, which fails if it is stored with too few digits.
  data().SetAmbrelRevenue({{"a", std::nan("")}, {"b", -1}, {"c", 0.00002}});
  const RevenueMap read = data().GetAmbrelRevenue();
  EXPECT_EQ(read.at("a"), 0);
  EXPECT_EQ(read.at("b"), 0);
  EXPECT_EQ(read.at("c"), 0.00002);
}

TEST_F(QVDataManagerTest, AdvertMilestonesAreSentOncePerInstallation) {
  // The tenth interstitial sends the milestone and the eleventh sends nothing more. The
  // attribution service gets the bare name, the analytics service the same name with "qv_" in
  // front.
  for (int i = 0; i < 11; ++i)
    data().IncrementInterstitialsNb();
  data().IncrementRewardedsNb();
  data().IncrementRewardedsNb();
  EXPECT_EQ(Attribution(), (std::vector<std::string>{"10_interstitials_watched", "2_rewardeds_watched"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"qv_10_interstitials_watched", "qv_2_rewardeds_watched"}));

  // Clearing the store removes the counter as well as the mark that the milestone was sent, so ten
  // more adverts send it again. The service's list is not cleared, hence three events: two from
  // before and this one.
  prefs().DeleteAll();
  for (int i = 0; i < 10; ++i)
    data().IncrementInterstitialsNb();
  EXPECT_EQ(Attribution().back(), "10_interstitials_watched") << "a cleared store starts over";
  EXPECT_EQ(Attribution().size(), 3u);
}

TEST_F(QVDataManagerTest, LevelMilestonesCountTheLevelNumberOnWinsOnly) {
  struct Step {
    int level;
    bool win;
    const char* milestone;  // null: none
  };
  // A lost level 3 sends nothing, the first win sends its milestone and the second win finds it
  // already sent. Level 4 has no milestone. The jump from 5 to 500 adds one event, not one for
  // each milestone passed over.
  const Step steps[] = {{3, false, nullptr}, {3, true, "3_level_reached"}, {3, true, nullptr},
                        {4, true, nullptr},  {5, true, "5_level_reached"}, {500, true, "500_level_reached"}};
  size_t sent = 0;
  int finished = 0;
  for (const Step& step : steps) {
    data().IncrementLevelPlayed(step.level, step.win);
    ++finished;
    if (step.milestone) {
      // The expected total goes up inside the assertion, which evaluates it once. It must be
      // fatal, since back() on an empty list is undefined.
      ASSERT_EQ(Attribution().size(), ++sent);
      EXPECT_EQ(Attribution().back(), step.milestone);
    }
    EXPECT_EQ(Attribution().size(), sent) << "level " << step.level;
  }
  int levelFinished = 0;
  for (const std::string& name : Events())
    levelFinished += name == "qv_level_finished" ? 1 : 0;
  // Every finished level is reported to analytics, won or lost, so all six steps count here
  // against three milestones.
  EXPECT_EQ(levelFinished, finished);
  EXPECT_TRUE(data().IsMmpEventSent("3_level_reached"));
  // The mark lives under "MMP_EVENT_", the event's name and the version suffix 1.
  EXPECT_EQ(prefs().GetInt("MMP_EVENT_3_level_reached1", 0), 1);
}

}  // namespace
}  // namespace game::Quorvel::Tessel
