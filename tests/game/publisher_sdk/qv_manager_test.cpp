/*
 * Builds the publisher SDK's root in test worlds and checks what its services do together:
 * launches and games counted, the A/B branch drawn, the language chosen and consent asked.
 * PublisherWorld::Start makes the root and steps half a second, after which the tests call the
 * services through the root's pointers. Where a second launch matters, two worlds are made one
 * after the other on the same directory, and the first must save its preferences before it is
 * destroyed. Where the draw matters, the world's seed decides the outcome.
 */
#include "game/publisher_sdk/qv_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/services/application.h"
#include "engine/support/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/analytics_manager.h"
#include "game/publisher_sdk/gdpr_manager.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/mmp_manager.h"
#include "game/publisher_sdk/no_internet_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/setting_manager.h"
#include "publisher_sdk/publisher_world.h"

namespace game::Quorvel::Tessel {
namespace {

using engine::testing::TempDir;
using engine::testing::TestWorldOptions;
using game::testing::PublisherWorld;
using game::testing::TestConfig;

// Worlds given the same directory share what was saved there, which is how a test plays a second
// launch. The directory must outlive them, so the tests declare it first.
TestWorldOptions Persisted(const TempDir& dir, uint64_t seed = 1) {
  TestWorldOptions options;
  options.dataDir = dir.path();
  options.seed = seed;
  return options;
}

TestWorldOptions Seeded(uint64_t seed) {
  TestWorldOptions options;
  options.seed = seed;
  return options;
}

// A file that cannot be opened gives an empty list, so a missing session file shows up as a wrong
// count and not as a crash.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(QVBootstrapperTest, TheRootIsMadeOnceWithEveryServiceAndKeptAcrossSceneLoads) {
  PublisherWorld world;
  world.test().AddScene("Level", [](engine::World& w) { w.CreateObject("Level"); });
  QVManager& root = world.Start();
  // A second call returns the root that exists, compared by address, and the object count below
  // confirms that no spare one was left in the world.
  EXPECT_EQ(&QVBootstrapper::ExecuteQVManager(world.world(), world.assets()), &root);
  EXPECT_EQ(world.world().FindObjectsOfType<QVManager>().size(), 1u);
  EXPECT_TRUE(root.adsManager && root.dataManager && root.settingManager && root.noInternetManager &&
              root.analyticsManager && root.abTestingManager && root.mmpManager && root.i18nManager &&
              root.gdprManager);
  // State is set on the root before the loads, so a root silently made anew would be caught: it
  // would have lost the started game and level 4.
  root.OnGameStarted(4);
  for (int load = 0; load < 2; ++load) {
    world.world().LoadScene("Level");
    world.test().Step(2);
  }
  ASSERT_EQ(QVManager::Find(), &root);
  EXPECT_TRUE(root.HasGameStarted) << "run state survives level loads";
  EXPECT_EQ(root.currentLevel(), 4);
  EXPECT_EQ(root.dataManager->GetPlayerLaunchCount(), 1) << "one launch per run, not per scene";
}

TEST(QVBootstrapperTest, EachRunCountsOneLaunchAndTheSessionFileKeepsEveryRun) {
  TempDir dir;
  for (int run = 1; run <= 2; ++run) {
    PublisherWorld world(TestConfig(), Persisted(dir));
    // Set before Start, so that the session file begun by this run lands in the shared directory,
    // where it is read after both runs.
    world.world().System<engine::Application>().SetDataDirectory(dir.path());
    QVManager& root = world.Start();
    EXPECT_EQ(root.dataManager->GetPlayerLaunchCount(), run);
    EXPECT_EQ(root.analyticsManager->GetSession().session, run);
    // The next run reads the launch count from disk. Without this save it could start again from 1
    // where 2 is expected.
    world.test().prefs().Save();
  }
  const std::vector<std::string> lines = FileLines(dir.path() / "publisher_sessions.jsonl");
  int starts = 0;
  for (const std::string& line : lines)
    starts += line.find("\"type\":\"session_start\"") != std::string::npos;
  EXPECT_EQ(starts, 2);
}

TEST(QVManagerTest, GamesStartOnceAndEndOnceWhateverTheCallsSay) {
  PublisherWorld world;
  QVManager& root = world.Start();
  AnalyticsManager& analytics = *root.analyticsManager;
  root.OnGameFinished(true, 0);  // no game yet: ignored
  root.OnGameStarted(2);
  root.OnGameStarted(3);  // still the first game
  root.OnGameFinished(false, 0);
  root.OnGameFinished(true, 0);  // already over: ignored
  // Of five calls two take effect, the first start and the first finish after it. The ignored win
  // must not turn the loss into a won game, and the ignored start must not move the level from 2
  // to 3.
  EXPECT_EQ(root.dataManager->GetPlayerGameCount(), 1);
  EXPECT_EQ(analytics.GetSession().gamesStarted, 1);
  EXPECT_EQ(analytics.GetSession().gamesFinished, 1);
  EXPECT_EQ(analytics.GetSession().gamesWon, 0);
  EXPECT_EQ(root.currentLevel(), 2);
}

TEST(ABTestingManagerTest, ThePlayersSampleIsDrawnOnceFromTheSeedAndStored) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // Neither world is given a data directory, so the second run's match is put down to the seed
    // and not to a stored sample.
    PublisherWorld world(TestConfig(), Seeded(42));
    ABTestingManager& ab = *world.Start().abTestingManager;
    const std::string sample = ab.GetPlayerSample();
    EXPECT_TRUE(sample == "control" || sample == "fast_ads" || sample == "no_banner") << sample;
    EXPECT_EQ(ab.GetPlayerSample(), sample);
    EXPECT_EQ(world.root().dataManager->GetPlayerSample(), sample);
    if (run == 1) {
      EXPECT_EQ(sample, first) << "the same seed draws the same branch";
    }
    first = sample;
  }
  std::set<std::string> drawn;
  // The seeds are fixed, so the outcome is the same on every run of the test. The three branches
  // are the two configured ones and "control", which is added without being listed.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    PublisherWorld world(TestConfig(), Seeded(seed));
    drawn.insert(world.Start().abTestingManager->GetPlayerSample());
  }
  EXPECT_EQ(drawn.size(), 3u) << "every branch can be drawn";
}

TEST(ABTestingManagerTest, WithoutBranchesNoTestRunsAndTheSampleStaysEmpty) {
  QVConfig config = TestConfig();
  config.ABSamples.clear();
  PublisherWorld world(config);
  EXPECT_EQ(world.Start().abTestingManager->GetPlayerSample(), "");
  EXPECT_FALSE(world.root().dataManager->HasPlayerSample());
}

TEST(ABTestingManagerTest, ConvertSampleKeepsConfiguredBranchesAndMakesAnythingElseControl) {
  PublisherWorld world;
  ABTestingManager& ab = *world.Start().abTestingManager;
  struct Case {
    const char* in;
    bool withVersion;
    const char* out;
  };
  // Surrounding spaces are dropped, but case counts, so "Fast_Ads" is unknown and becomes
  // "control". With the version asked for, the configured ABVersion 3 goes in front, for "control"
  // too.
  for (const Case& c : {Case{"fast_ads", false, "fast_ads"}, Case{" no_banner ", false, "no_banner"},
                        Case{"fast_ads", true, "3_fast_ads"}, Case{"control", true, "3_control"},
                        Case{"Fast_Ads", false, "control"}, Case{"", false, "control"}}) {
    EXPECT_EQ(ab.ConvertSample(c.in, c.withVersion), c.out) << "'" << c.in << "'";
  }
}

TEST(I18nManagerTest, TheLanguageIsChosenFromTheTableAndStored) {
  PublisherWorld world;
  I18nManager& i18n = *world.Start().i18nManager;
  std::vector<std::string> changes;
  i18n.OnLanguageChanged.Add([&](const std::string& code) { changes.push_back(code); });
  EXPECT_EQ(i18n.CurrentLanguage().code, "EN");
  // The result says whether the table offers the language, not whether anything changed: the
  // repeated "FR" returns true without raising the event, and "XX" returns false and leaves "FR"
  // in place.
  EXPECT_TRUE(i18n.SetLanguage("FR"));
  EXPECT_FALSE(i18n.SetLanguage("XX"));
  EXPECT_TRUE(i18n.SetLanguage("FR"));  // no change, no event
  EXPECT_EQ(changes, std::vector<std::string>{"FR"});
  EXPECT_EQ(world.root().dataManager->GetLanguage(), "FR");
  EXPECT_EQ(i18n.GetText("consent_accept"), "FR:consent_accept");
  // The test table's second stripe has red 1 for EN and 0 for FR, so this value tells the two
  // flags apart.
  EXPECT_EQ(i18n.GetFlag("FR").colors[1].r, 0);
  // An unknown code gets the flag of the table's first language, not of the current one, which is
  // FR by now.
  EXPECT_EQ(&i18n.GetFlag("XX"), &i18n.GetFlag("EN"));
}

TEST(I18nManagerTest, AStoredLanguageNoLongerOfferedFallsBackToTheFirstWithOneWarning) {
  PublisherWorld world;
  I18nManager& i18n = *world.Start().i18nManager;
  // Written straight to the store, past the check in I18nManager::SetLanguage, which would refuse
  // a code missing from the table.
  world.root().dataManager->SetLanguage("JA");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(i18n.CurrentLanguage().code, "EN");
  EXPECT_EQ(world.test().log().CountContaining(engine::LogLevel::Warning, "'JA'"), 1);
}

TEST(GdprManagerTest, TheConsentScreenAsksOnTheFirstLaunchOnlyAndStoresTheAnswer) {
  TempDir dir;
  {
    // The inner scope ends the first launch before the second world opens the same directory.
    PublisherWorld world(TestConfig(), Persisted(dir));
    GdprManager& gdpr = *world.Start().gdprManager;
    ASSERT_TRUE(gdpr.IsConsentScreenShown());
    EXPECT_EQ(gdpr.tAccept->text(), "EN:consent_accept");
    world.root().i18nManager->SetLanguage("FR");
    EXPECT_EQ(gdpr.tAccept->text(), "FR:consent_accept") << "the screen follows the language";
    // Reading the privacy page is not an answer: the screen stays up, and the decline button can
    // still be clicked afterwards.
    gdpr.bPrivacy->Click();
    EXPECT_EQ(world.world().System<engine::Application>().openedUrls().size(), 1u);
    ASSERT_TRUE(gdpr.bDecline->Click());
    EXPECT_FALSE(gdpr.IsConsentScreenShown());
    EXPECT_FALSE(world.root().dataManager->GetGdprAds());
    EXPECT_FALSE(world.root().dataManager->GetGdprAnalytics());
    world.test().prefs().Save();
  }
  PublisherWorld again(TestConfig(), Persisted(dir));
  EXPECT_FALSE(again.Start().gdprManager->IsConsentScreenShown());
  // The stored refusal is what counts here, since an unanswered installation reads true.
  EXPECT_FALSE(again.root().dataManager->GetGdprAds());
}

}  // namespace
}  // namespace game::Quorvel::Tessel
