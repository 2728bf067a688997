// The play analytics of a level scene, read back from the JSON lines it writes: the catalogue's events
// with their parameters in order, and the try counters against the moment they change.
#include "game/analytics/app_metrica_event_sender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/event_catalogue.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/application.h"
#include "engine/support/json_lines.h"
#include "engine/support/temp_dir.h"
#include "game/analytics/analytics_manager.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "publisher_sdk/publisher_world.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using Templates::CurrencyType;

using engine::testing::JsonKeys;

// Each test gets its own world and its own data folder. The lines of all tries in one test gather
// in the same metrics.jsonl, which Lines reads back.
class AppMetricaEventSenderTest : public ::testing::Test {
 protected:
  AppMetricaEventSenderTest() {
    // Must come before Start, so that nothing started there can pick up another data directory.
    world_.world().System<engine::Application>().SetDataDirectory(dir_.path());
    world_.Start();
    world_.test().AddScene("Level3", [](engine::World& world) {
      engine::GameObject& level = world.CreateObject("Level");
      level.AddComponent<Observer>();
      level.AddComponent<Templates::PlayerWallet>();
      level.AddComponent<AnalyticsManager>();
      level.AddComponent<AppMetricaEventSender>();
    });
  }

  // A fresh scene whose try runs for `seconds` of game time.
  void StartTry(double seconds) {
    // The load replaces the level's objects, so whatever still counts on in the next try has to be
    // kept outside them.
    world_.test().LoadScene("Level3");
    world_.test().Step();
    Observer::Instance().OnStartGame.Raise();
    world_.test().StepSeconds(seconds);
  }
  // The end of a try as the finish panel closes it: the outcome, then the report, then the move on.
  void EndTry(bool won, int multiplier) {
    // The order matters: the outcome is raised before the report, so the first loss already
    // reports a try_count of 1.
    Observer& hub = Observer::Instance();
    won ? hub.CallOnWinLevel() : hub.CallOnLoseLevel();
    hub.OnFinishTry.Raise(won, multiplier);
    won ? hub.OnLoadNextScene.Raise() : hub.OnRestartScene.Raise();
  }

  // Reads the file afresh on each call and keeps the order of writing; without an event name it
  // returns every line.
  std::vector<Json> Lines(std::string_view event = {}) const {
    std::vector<Json> lines;
    for (Json& line : engine::testing::ReadJsonLines(dir_.path() / "metrics.jsonl")) {
      if (event.empty() || line["event"] == event) lines.push_back(std::move(line));
    }
    return lines;
  }

  // Declared before world_, so it is destroyed after it: the folder still exists while the world
  // shuts down.
  engine::testing::TempDir dir_;
  testing::PublisherWorld world_;
};

TEST_F(AppMetricaEventSenderTest, EveryEventCarriesItsParametersInTheCataloguesOrder) {
  engine::PlayerPrefs::SetInt("Size", 2);
  StartTry(1.5);
  Observer& hub = Observer::Instance();
  hub.OnUpgrade.Raise(UpgradeType::Size, CurrencyType::Video);
  hub.OnShopBuy.Raise("GetSoftRewarded", CurrencyType::Video);
  hub.OnShopBuy.Raise("Octopus", CurrencyType::Coin);
  hub.OnEnemyDeath.Raise(EnemyType::Car);
  hub.OnEnemyDeath.Raise(EnemyType::Car);
  hub.OnEnemyDeath.Raise(EnemyType::HelicopterTrooper);
  // Names the killer before the loss is reported; the report carries it as death_culprit.
  hub.SetEnemyKiller(EnemyType::Shooting);
  EndTry(false, 3);

  // The first line is sent without the test raising anything for it. The three enemy deaths write
  // no lines of their own and show up only in the counts of try_complete.
  const char* const sent[] = {"abtest_name", "level_start", "vellix_upgrade",
                              "shop_buy",    "shop_buy",    "try_complete"};
  const std::vector<Json> lines = Lines();
  // Stops the test on a mismatch, since the fixed indices below would otherwise reach past the
  // end.
  ASSERT_EQ(lines.size(), std::size(sent));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string event = sent[i];
    EXPECT_EQ(lines[i]["event"], event) << "line " << i;
    // Json is the ordered variant, which keeps keys as they stand in the file; the plain one would
    // sort them and hide a wrong order.
    EXPECT_EQ(JsonKeys(lines[i]["params"]), testing::EventCatalogue().at(event)) << event;
    // The space after the name keeps it from matching a longer name with the same beginning. The
    // whole log is counted, so both passes for shop_buy expect 2.
    EXPECT_EQ(world_.test().log().Count("AppMetricaTest: " + event + " "), event == "shop_buy" ? 2 : 1);
  }

  const Json& ab = lines[0]["params"];
  EXPECT_EQ(ab["abtest_name"], 3);
  EXPECT_EQ(ab["abtest_branch"], world_.root().abTestingManager->GetPlayerSample());
  EXPECT_EQ(lines[1]["params"]["level_id"], "Level3");
  const Json& upgrade = lines[2]["params"];
  EXPECT_EQ(upgrade["upgrade_id"], "Size");
  EXPECT_EQ(upgrade["upgrade_level"], 3) << "the stored level plus one";
  EXPECT_EQ(upgrade["currency_id"], "RewardAd");
  EXPECT_EQ(lines[3]["params"]["item_id"], "GetSoftRewarded");
  EXPECT_EQ(lines[4]["params"]["currency_id"], "Soft");
  const Json& end = lines[5]["params"];
  EXPECT_EQ(end["multiplier"], 3);
  EXPECT_EQ(end["try_result"], "fail");
  // Ordered objects compare pair by pair, so this holds the order of the kinds as well as their
  // counts, including the zeros for kinds not eaten.
  EXPECT_EQ(end["eat_enemy_count"], (Json{{"Runaway", 0},
                                          {"Melee", 0},
                                          {"Shooting", 0},
                                          {"ShootingHeavy", 0},
                                          {"Car", 2},
                                          {"Helicopter", 0},
                                          {"HelicopterTrooper", 1}}));
  EXPECT_EQ(end["death_culprit"], "Shooting");
  // 1.5 seconds are cut to 1, not rounded to 2, while game_time, outside the parameters, keeps its
  // fraction.
  EXPECT_EQ(end["time"], 1) << "whole seconds of the try";
  EXPECT_GE(lines[5]["game_time"].get<double>(), 1.5);
}

TEST_F(AppMetricaEventSenderTest, CountersFollowTheLossesAndTheWinOfALevel) {
  // The tries last 2.2, 1.1 and 3.3 seconds. The totals 2, 3 and 6 come out the same whether
  // fractions are dropped before adding (2+1+3) or after (6.6), so this test does not fix which.
  StartTry(2.2);
  EndTry(false, 2);
  StartTry(1.1);
  EndTry(false, 2);
  StartTry(3.3);
  EndTry(true, 4);
  // Needed to see what the win leaves behind: only a further start shows the reset counters.
  StartTry(0.5);  // the next level

  std::vector<int> startTries, endTries, deaths, times, totals, nextTotals;
  for (const Json& line : Lines("level_start")) {
    startTries.push_back(line["params"]["try_count"]);
    nextTotals.push_back(line["params"]["time_total"]);
  }
  std::vector<Json> ends = Lines("try_complete");
  for (const Json& line : ends) {
    endTries.push_back(line["params"]["try_count"]);
    deaths.push_back(line["params"]["death_total"]);
    times.push_back(line["params"]["time"]);
    totals.push_back(line["params"]["time_total"]);
  }
  // Each start repeats the try_count of the end before it: 0 at first, then 1 and 2 after the
  // losses, then 0 after the win.
  EXPECT_EQ(startTries, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(endTries, (std::vector<int>{1, 2, 0})) << "a loss counts before its report; a win resets";
  EXPECT_EQ(deaths, (std::vector<int>{1, 2, 2})) << "deaths are never reset";
  EXPECT_EQ(times, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(totals, (std::vector<int>{2, 3, 6})) << "a retried level adds up its tries";
  // The two resets fall at different moments. The win's own report already has try_count 0 but
  // still a time_total of 6, which is back at 0 only at the next start.
  EXPECT_EQ(nextTotals, (std::vector<int>{0, 2, 3, 0})) << "the next level starts from 0";
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[2]["params"]["try_result"], "pass");
  EXPECT_TRUE(ends[2]["params"]["death_culprit"].is_null()) << "the creature did not die in the won try";
  EXPECT_EQ(ends[0]["params"]["eat_enemy_count"]["Runaway"], 0) << "a try with nothing eaten sends zeros";
}

// Converting a float that is NaN or beyond int's range to int is undefined in C++, so these cases
// need answers of their own: NaN and negative times give 0, infinity gives the largest int.
TEST(AnalyticsManagerTime, WholeSecondsNeverTurnAnUndefinedOrHugeTimeIntoGarbage) {
  EXPECT_EQ(AnalyticsManager::WholeSeconds(2.9f), 2);
  EXPECT_EQ(AnalyticsManager::WholeSeconds(-1.0f), 0);
  EXPECT_EQ(AnalyticsManager::WholeSeconds(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(AnalyticsManager::WholeSeconds(std::numeric_limits<float>::infinity()),
            std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace game
