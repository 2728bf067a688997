// The play analytics of a headless run, read back from its metrics.jsonl: the same file for the same
// seed, the events of won and lost tries in order, and the try counters as the finish screen reports
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/sim_command.h"
#include "engine/support/file_text.h"
#include "engine/support/json_lines.h"
#include "engine/support/temp_dir.h"
#include "game/analytics/event_catalogue.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

using engine::testing::FileText;
using engine::testing::JsonKeys;

using game::testing::EventCatalogue;

// Seed 7 without spending: five levels won, then level 5's second part lost twice.
std::string RunSim(const std::filesystem::path& dataDir, std::string& out) {
  SimCommand::Options options;
  options.seed = 7;
  options.tries = 7;
  options.spend = game::SpendRule::None;
  options.dataDir = dataDir;
  std::ostringstream lines, err;
  // ASSERT needs a function that returns void, so this helper uses EXPECT. After a failed run it
  // goes on and returns whatever the file holds.
  EXPECT_EQ(SimCommand::Run(options, lines, err), 0) << err.str();
  out = lines.str();
  return FileText(dataDir / "metrics.jsonl");
}

TEST(SimAnalytics, ARunReportsEveryTryWithItsCountersAndTheSameFileForTheSameSeed) {
  // Two directories let both runs start without saved progress. With a shared one, the second
  // would go on from where the first stopped and its file would differ.
  engine::testing::TempDir first, second;
  std::string out, again;
  const std::string text = RunSim(first.path(), out);
  EXPECT_EQ(text, RunSim(second.path(), again)) << "a fresh data directory and the same seed";
  ASSERT_NE(out.find(" won,"), std::string::npos) << out;
  ASSERT_NE(out.find(" lost,"), std::string::npos) << out;

  std::vector<Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(Json::parse(line));
  ASSERT_FALSE(lines.empty());

  // The parameters of a level_start and of the try_complete that answers it. The end stays null
  // until that event arrives, and this marks a try as still open.
  struct Try {
    Json start;
    Json end;
  };
  std::vector<Try> tries;
  bool sceneOpened = false;
  for (const Json& line : lines) {
    const std::string event = line["event"];
    // An unknown event stops the test here, before the lookup with at() below would throw on it.
    ASSERT_TRUE(EventCatalogue().count(event)) << event;
    // The JSON type used here keeps keys in the order of the file, so this compares the order of
    // the parameters as well as their names.
    EXPECT_EQ(JsonKeys(line["params"]), EventCatalogue().at(event))
        << event << " keeps the catalogue's order";
    if (event == "abtest_name") {
      sceneOpened = true;
    } else if (event == "level_start") {
      EXPECT_TRUE(sceneOpened) << "each scene reports its A/B branch before its try starts";
      tries.push_back({line["params"], nullptr});
    } else if (event == "try_complete") {
      ASSERT_FALSE(tries.empty());
      EXPECT_TRUE(tries.back().end.is_null()) << "one end per start";
      tries.back().end = line["params"];
      // Cleared after each finished try, so the next level_start needs a new abtest_name of its
      // own and cannot lean on an earlier one.
      sceneOpened = false;
    }
  }
  // The run ends a moment after its last try, when the player has started the next one.
  ASSERT_EQ(tries.size(), 8u);
  ASSERT_TRUE(tries.back().end.is_null());

  // The variables deaths, levelTime and tryCount hold what the previous end event stored, which
  // the next start must repeat. After five wins and then two losses, the eight starts carry a
  // try_count of 0 six times, then 1, then 2.
  int wins = 0, losses = 0, deaths = 0, levelTime = 0, tryCount = 0;
  for (const Try& t : tries) {
    EXPECT_EQ(t.start["try_count"], tryCount) << "the start carries what the last end stored";
    EXPECT_EQ(t.start["time_total"], levelTime);
    EXPECT_EQ(t.start["death_total"], deaths);
    // The open last try has a start to check but no end, so the loop leaves after the start
    // checks.
    if (t.end.is_null()) break;
    EXPECT_EQ(t.start["level_id"], t.end["level_id"]);
    EXPECT_EQ(JsonKeys(t.end["eat_enemy_count"]), game::testing::EnemyKindNames());
    const bool won = t.end["try_result"] == "pass";
    if (won) {
      ++wins;
      EXPECT_EQ(t.end["try_count"], 0) << "a win resets the level's tries";
      EXPECT_TRUE(t.end["death_culprit"].is_null());
    } else {
      ++losses;
      EXPECT_EQ(t.end["try_count"], tryCount + 1) << "a loss is counted before the finish screen closes";
      EXPECT_EQ(t.end["death_total"], deaths + 1);
      EXPECT_TRUE(t.end["death_culprit"].is_string());
    }
    // The total covers the tries at one level: a loss after 30 seconds gives 30, and a further try
    // of 20 seconds ends with 50.
    EXPECT_EQ(t.end["time_total"], levelTime + t.end["time"].get<int>()) << "the level's tries add up";
    deaths = t.end["death_total"];
    tryCount = t.end["try_count"];
    // A win still reports the full total in its own end event; the count falls back to 0 for the
    // start that follows. A loss passes its total on.
    levelTime = won ? 0 : t.end["time_total"].get<int>();
  }
  EXPECT_EQ(wins + losses, 7);
  EXPECT_GE(losses, 1) << "the seed's run loses a try, so the death counters are checked too";
}

}  // namespace
}  // namespace app
