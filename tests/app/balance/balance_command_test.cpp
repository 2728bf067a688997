// `vellix balance`: the same report whatever the jobs, bad input refused before any player starts, and a
// player whose process dies named with its seed while the others' figures stand.
#include "app/balance/balance_command.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/balance/balance_report.h"
#include "app/balance/player_pool.h"
#include "app/balance/price_tables.h"
#include "app/balance/sim_output.h"
#include "engine/support/file_text.h"
#include "engine/support/temp_dir.h"
#include "game/content/game_content.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing::FileText;
using engine::testing::TempDir;

// One run's exit status with its two streams kept apart: the report is expected in `out`, while
// progress and refusals go to `err`.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Balance(BalanceCommand::Options options) {
  std::ostringstream out, err;
  int status = BalanceCommand::Run(options, out, err);
  return {status, out.str(), err.str()};
}

TEST(BalanceCommand, OneJobAndFourJobsWriteByteIdenticalReports) {
  TempDir dir;
  BalanceCommand::Options options;
  options.players = 5;
  options.tries = 4;
  options.seed = 9;
  // Each entry strings together the six output files, each after its name, so one comparison
  // covers them all.
  std::string files[2];
  Outcome runs[2];
  for (int i = 0; i < 2; ++i) {
    // Four stays below the five players, so the cap on jobs does not shrink the second run.
    options.jobs = i == 0 ? 1 : 4;
    // A folder per job count keeps the second run from overwriting the first; the balance.csv
    // check further down reads folder "1".
    options.outDir = dir.path() / std::to_string(options.jobs);
    runs[i] = Balance(options);
    ASSERT_EQ(runs[i].status, 0) << runs[i].err;
    for (const char* name : {"balance.csv", "balance_run.csv", "win_rate.svg", "tries_to_win.svg",
                             "try_length.svg", "coins.svg"})
      files[i] += std::string(name) + ":\n" + FileText(options.outDir / name);
    EXPECT_FALSE(fs::exists(options.outDir / "players"))
        << "the players' data is gone once they played through";
  }
  // Only the text before "wrote " is compared, because the two runs write to different folders. If
  // the word were missing, find would give npos and the whole output would be compared.
  const std::string table = runs[0].out.substr(0, runs[0].out.find("wrote "));
  EXPECT_EQ(table, runs[1].out.substr(0, runs[1].out.find("wrote ")));
  EXPECT_EQ(files[0], files[1]);
  // Every player starts on level 1 with its own seed, so the first level is reached by all five.
  EXPECT_NE(table.find("5 players x 4 tries, seed 9, spend balanced; 20 tries played, 0 players failed"),
            std::string::npos)
      << table;
  // The leading newline ties the match to the start of a row: level 1, five tries on Park_01, five
  // players reached, so one try each.
  EXPECT_NE(FileText(dir.path() / "1" / "balance.csv").find("\n1,0,Park_01 5,5,"), std::string::npos);
  // Progress and speed depend on the clock, so they belong in `err`; in the table they would break
  // the equality checked above.
  EXPECT_NE(runs[0].err.find("5/5 players"), std::string::npos) << "the progress bar";
  EXPECT_NE(runs[0].err.find("game s per wall s"), std::string::npos);
}

TEST(BalanceCommand, BadInputStopsBeforeAnyPlayerStarts) {
  TempDir dir;
  const fs::path badContent = dir.path() / "content";
  fs::create_directories(badContent);
  std::ofstream(badContent / "game.json") << "{";
  struct Case {
    const char* name;
    BalanceCommand::Options options;
    const char* says;
  };
  BalanceCommand::Options base;
  base.outDir = dir.path() / "out";
  // Copies the base and applies one change, so each case differs from it in a single option.
  auto with = [&](auto change) {
    BalanceCommand::Options o = base;
    change(o);
    return o;
  };
  const Case cases[] = {
      {"bad content", with([&](auto& o) { o.contentDir = badContent; }), "bad content"},
      {"unknown spending", with([](auto& o) { o.spend = "lavish"; }),
       "--spend takes none, greedy or balanced"},
      {"no players", with([](auto& o) { o.players = 0; }), "above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = Balance(c.options);
    EXPECT_EQ(run.status, BalanceCommand::kBadInput);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // A run keeps the players' data here, so together with the empty report its absence shows that
    // the refusal came first.
    EXPECT_FALSE(fs::exists(base.outDir / "players"));
  }
}

TEST(BalanceCommand, JobsAreTheCoresWhenZeroAndNeverMoreThanThePlayers) {
  // hardware_concurrency may return 0 when the count is unknown; max with 1u, unsigned like it,
  // keeps at least one job.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(BalanceCommand::JobsFor(0, 1000), cores);
  EXPECT_EQ(BalanceCommand::JobsFor(8, 3), 3);
  EXPECT_EQ(BalanceCommand::JobsFor(1, 64), 1);
  // A negative count is taken like zero: the cores, then the cap of two players, so 1 on a single
  // core and 2 on anything larger.
  EXPECT_EQ(BalanceCommand::JobsFor(-4, 2), std::min(cores, 2));
}

// A player runs in a process of its own, which is why its function can raise SIGSEGV without
// ending the test. Results have to cross back from that process, so the fields get values that
// differ by player and are checked after the trip.
TEST(PlayerPool, APlayerWhoseProcessDiesIsNamedAndTheOthersComeBackInOrder) {
  // With fewer jobs than players, runs may finish out of order, yet runs[i] must still be player
  // i.
  PlayerPool pool(3);
  int finished = 0;
  std::vector<PlayerRun> runs = pool.Run(
      5,
      [](int i) -> PlayerRun {
        // The function never returns for player 2, so its seed cannot come from the run; the
        // separate seed function passed to the pool gives 102.
        if (i == 2) std::raise(SIGSEGV);
        PlayerRun run;
        run.seed = 100 + static_cast<uint64_t>(i);
        run.giftsReceived = i;
        // For i = 1 the seconds are 20.333..., which has no short decimal form, so sending them
        // back as rounded text would fail the exact comparison below.
        run.tries.push_back({1, 1, "Park_01", true, 12, 12, 12, 4, 20.0 + i / 3.0, "none", {i, 1, 2, 3}});
        run.tries.back().earned = 36 + i;
        return run;
      },
      [](int i) { return 100 + static_cast<uint64_t>(i); }, [&](int done) { finished = done; });
  ASSERT_EQ(runs.size(), 5u);
  // The dead player counts as done too; otherwise the last value reported would be 4.
  EXPECT_EQ(finished, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[static_cast<size_t>(i)].seed, 100u + static_cast<uint64_t>(i));
    if (i == 2) {
      EXPECT_NE(runs[2].failure.find("the player's process"), std::string::npos) << runs[2].failure;
      EXPECT_TRUE(runs[2].tries.empty());
    } else {
      EXPECT_EQ(runs[static_cast<size_t>(i)].failure, "");
      ASSERT_EQ(runs[static_cast<size_t>(i)].tries.size(), 1u);
      const game::TryReport& back = runs[static_cast<size_t>(i)].tries[0];
      EXPECT_EQ(back.gameSeconds, 20.0 + i / 3.0) << "seconds come back exactly";
      EXPECT_EQ(back.earned, 36 + i);
      EXPECT_EQ(back.upgrades, (std::array<int, 4>{i, 1, 2, 3}));
      EXPECT_EQ(runs[static_cast<size_t>(i)].giftsReceived, i);
    }
  }
}

// Two players: the first wins level 1, loses level 2 twice (to a soldier, then a car) and wins it; the
// second loses level 1 to a soldier, wins it, and stops on level 2 after a loss to a soldier. Their
// balances drop where they spent; what they earned does not.
TEST(BalanceReport, LevelFiguresCountFirstWinsPerPlayerAndCoinsEarnedPerTry) {
  // `coins` is the balance after the try and `earned` what that try brought in, so the two part
  // once a player spends.
  auto t = [](int level, bool won, int coins, int earned, double seconds, const char* killer,
              std::array<int, 4> upgrades) {
    game::TryReport r;
    r.displayLevel = level;
    r.sceneName = "L" + std::to_string(level);
    r.won = won;
    r.coins = coins;
    r.earned = earned;
    r.gameSeconds = seconds;
    r.killer = killer;
    r.upgrades = upgrades;
    return r;
  };
  // Earns 10 + 3 + 2 + 20 = 35, while the balance ends at 25.
  PlayerRun first;
  first.giftsReceived = 3;
  first.tries = {t(1, true, 15, 10, 30, "none", {0, 0, 0, 0}), t(2, false, 3, 3, 10, "Soldier", {1, 0, 0, 0}),
                 t(2, false, 5, 2, 12, "Car", {1, 0, 0, 0}), t(2, true, 25, 20, 40, "none", {1, 1, 0, 0})};
  // Earns 4 + 10 + 2 = 16 and ends holding 2. The failure set below does not take these tries out
  // of the figures.
  PlayerRun second;
  second.tries = {t(1, false, 4, 4, 8, "Soldier", {0, 0, 0, 0}), t(1, true, 0, 10, 28, "none", {1, 0, 0, 1}),
                  t(2, false, 2, 2, 9, "Soldier", {1, 0, 0, 1})};
  second.failure = "try 4 did not end within 600 game seconds in scene L2";
  second.seed = 77;
  PriceTables prices;
  prices.upgradeTracks = {20, 10, 5, 5};
  prices.everyTrackTo = {0, 30, 40};
  prices.looks = 10;
  BalanceReport report = BalanceReport::Build({2, 4, 1, "none", prices}, {first, second});
  ASSERT_EQ(report.levels().size(), 2u);
  const BalanceLevel& one = report.levels()[0];
  EXPECT_EQ(one.playersReached, 2);
  EXPECT_EQ(one.playersWon, 2);
  EXPECT_EQ(one.triesToFirstWin, (std::vector<int>{1, 2}));
  EXPECT_EQ(one.wins, 2);
  EXPECT_EQ(one.tries, 3);
  // Taken from `earned`, player by player in the order of the tries; the balances would have given
  // 15, 4, 0.
  EXPECT_EQ(one.coinsEarned, (std::vector<int>{10, 4, 10}));
  const BalanceLevel& two = report.levels()[1];
  EXPECT_EQ(two.playersReached, 2);
  EXPECT_EQ(two.playersWon, 1);
  // Counts tries on this level only, so the first player's fourth try overall is its third here.
  // The second player never won and adds no entry, though it counts as having reached the level.
  EXPECT_EQ(two.triesToFirstWin, (std::vector<int>{3}));
  EXPECT_EQ(two.upgradesAtFirstWin, (std::vector<std::array<int, 4>>{{1, 1, 0, 0}}));
  // Only the three losses count; the "none" of the won try leaves no entry.
  EXPECT_EQ(two.killers, (std::map<std::string, int>{{"Car", 1}, {"Soldier", 2}}));
  EXPECT_EQ(report.coinsEarned(), 35 + 16);
  EXPECT_EQ(report.giftsReceived(), 3);
  // Earned so far after each try, median (the lower of two): 4, 13, 15, then the first player's 35 alone.
  EXPECT_EQ(report.TriesUntilMedianEarned(14), 3);
  // Reaching the target exactly is enough.
  EXPECT_EQ(report.TriesUntilMedianEarned(35), 4);
  EXPECT_EQ(report.TriesUntilMedianEarned(50), 0) << "the prices of everything were never earned";

  std::ostringstream table;
  report.PrintTable(table);
  // The map holds Car before Soldier by name, so this order shows that the table sorts by count.
  EXPECT_NE(table.str().find("Soldier 2 Car 1"), std::string::npos) << "killers, most first\n" << table.str();
  EXPECT_NE(table.str().find("66.7%"), std::string::npos) << "level 1: 2 wins in 3 tries";
  EXPECT_NE(table.str().find("1/1/0/0"), std::string::npos) << "upgrades at level 2's first win";
  EXPECT_NE(
      table.str().find("every upgrade 40 (HP 20, EatTime 10, Count 5, Size 5), every look for coins 10: 50"),
      std::string::npos)
      << table.str();
  EXPECT_NE(table.str().find("gifts received: 3 in all"), std::string::npos) << table.str();
  // The end balances are 25 and 2, and the median takes the lower of two.
  EXPECT_NE(table.str().find("held 2 median unspent at the end"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("failed: player with seed 77: try 4 did not end"), std::string::npos);
  std::ostringstream csv;
  report.PrintCsv(csv);
  // After the level and its scene with 4 tries come 2 players reached, 1 won, 4 tries, 1 win and
  // the rate 1/4. The tries to a first win are 3 at both percentiles. Seconds 9, 10, 12, 40 have
  // the lower median 10.00, and coins (3 + 2 + 20 + 2) / 4 average 6.75.
  EXPECT_NE(csv.str().find("\n2,0,L2 4,2,1,4,1,0.2500,3,3,10.00,6.75,1,1,0,0,Soldier 2 Car 1\n"),
            std::string::npos)
      << csv.str();
  std::ostringstream run;
  report.PrintRunCsv(run);
  EXPECT_NE(run.str().find("\ncoins_earned,51\n"), std::string::npos) << run.str();
  EXPECT_NE(run.str().find("\ngifts_received,3\n"), std::string::npos) << run.str();
  // Takes a value at a rank of the sorted input, which may come unsorted: 0.9 of ten values is the
  // ninth smallest. Below, 0.5 of four is the second smallest, with no averaging of the middle
  // pair.
  EXPECT_EQ(BalanceReport::Percentile(std::vector<int>{5, 1, 4, 2, 3, 10, 6, 7, 8, 9}, 0.9), 9);
  EXPECT_EQ(BalanceReport::Percentile(std::vector<int>{5, 1, 4, 2}, 0.5), 2);
}

// A bonus level leaves the shown number as it was: the level after it plays under the same number and is
// counted apart, first wins included; past the fixed queue, players meet other scenes under one number.
TEST(BalanceReport, ABonusLevelAndTheLevelAfterItUnderTheSameNumberAreCountedApart) {
  // No field set here marks a bonus try: the report has only number, scene, result and order to go
  // by.
  auto t = [](int level, const char* scene, bool won) {
    game::TryReport r;
    r.displayLevel = level;
    r.sceneName = scene;
    r.won = won;
    return r;
  };
  PlayerRun first, second;
  first.tries = {t(4, "Street_02", true), t(5, "Harbour_Bonus", true), t(5, "Highway_01", false),
                 t(5, "Highway_01", true), t(6, "Park_01", true)};
  second.tries = {t(4, "Street_02", true), t(5, "Harbour_Bonus", true), t(5, "Highway_01", true),
                  t(6, "Base_01", false), t(6, "Base_01", true)};
  BalanceReport report = BalanceReport::Build({2, 5, 1, "none", {}}, {first, second});
  ASSERT_EQ(report.levels().size(), 4u);
  const BalanceLevel& bonus = report.levels()[1];
  EXPECT_EQ(bonus.level, 5);
  EXPECT_TRUE(bonus.bonus) << "the bonus row comes first, as it is played first";
  EXPECT_EQ(bonus.triesToFirstWin, (std::vector<int>{1, 1}));
  const BalanceLevel& five = report.levels()[2];
  EXPECT_FALSE(five.bonus);
  // The first player's loss and then win on Highway_01 make 2; the Harbour_Bonus win under the
  // same number is left out. Merged rows would give 1 for both players.
  EXPECT_EQ(five.triesToFirstWin, (std::vector<int>{2, 1}));
  EXPECT_EQ(five.tries, 3);
  // These are tries, not players: both on Base_01 belong to the second player.
  EXPECT_EQ(report.levels()[3].scenes, (std::map<std::string, int>{{"Base_01", 2}, {"Park_01", 1}}));
  std::ostringstream table;
  report.PrintTable(table);
  EXPECT_NE(table.str().find("\n   5b  Harbour_Bonus"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("\n    6  Base_01 +1"), std::string::npos) << table.str();
}

TEST(PriceTables, SumTheCoinsOfEveryLevelAfterTheFreeOneAndEveryLookNotUnlockedByVideo) {
  game::GameContent content;
  // The numbers are prices per level, the first one free, so this track costs 10 + 20 = 30.
  content.upgrades.healthUpgradeProgression = {{0}, {10}, {20}};
  content.upgrades.eatTimeUpgradeProgression = {{0}, {5}};
  content.upgrades.tentaclesCountUpgradeProgression = {{0}};
  content.upgrades.sizeUpgradeProgression = {{0}, {1}, {2}};
  content.skins.steps = {{game::SkinType::Default, "a", 0, false},
                         {game::SkinType::Pink, "b", 40, false},
                         {game::SkinType::Steampunk, "c", 99, true}};
  const PriceTables prices = PriceTables::Of(content);
  EXPECT_EQ(prices.upgradeTracks, (std::array<int64_t, 4>{30, 5, 0, 3})) << "by UpgradeType number";
  // Entry n is the running cost of bringing all tracks to level n: 10 + 5 + 0 + 1 = 16, then 20 +
  // 2 more makes 38. A track that has ended adds nothing.
  EXPECT_EQ(prices.everyTrackTo, (std::vector<int64_t>{0, 16, 38}));
  EXPECT_EQ(prices.Upgrades(), 38);
  // The look at 99 is unlocked by video, so only the 40 counts.
  EXPECT_EQ(prices.looks, 40);
}

TEST(SimOutput, ReadsTheItemsLineAfterTheSummaryAndRefusesAGarbledOne) {
  const std::string summary = "try 1: level 1 Park_01 won, eaten 12/12\nsummary: 1 tries, 1 won, 0 lost\n";
  struct Case {
    const char* name;
    std::string out;
    // Empty means a garbled line was refused; a default Items means no items line followed the
    // summary, which is allowed.
    std::optional<SimOutput::Items> items;
  };
  const Case cases[] = {
      {"the items line", summary + "items: gifts received 7, owned 12\n", SimOutput::Items{7, 12}},
      {"a game without items", summary, SimOutput::Items{}},
      {"no summary", "", SimOutput::Items{}},
      {"an items line elsewhere", "items: gifts received 7, owned 12\n" + summary, SimOutput::Items{}},
      {"a number missing", summary + "items: gifts received , owned 12\n", std::nullopt},
      {"a negative count", summary + "items: gifts received -1, owned 12\n", std::nullopt},
      {"more after it", summary + "items: gifts received 7, owned 12 hats\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SimOutput::Items> items = SimOutput::ItemsIn(c.out);
    ASSERT_EQ(items.has_value(), c.items.has_value());
    // A refused line leaves nothing to dereference, and the assertion above has made sure that
    // none was expected.
    if (!items) continue;
    EXPECT_EQ(items->giftsReceived, c.items->giftsReceived);
    EXPECT_EQ(items->owned, c.items->owned);
  }
  // Only the second line holds a frame count and only the third a failure; the first looks much
  // like the second and must be passed over.
  const std::string err =
      "sim: try 1 (Park_01) 30.0 game s in 0.1 wall s, 300 game s per wall s\n"
      "sim: 2040 frames, 34.0 game s in 0.11 wall s (309.1 game s per wall s)\n"
      "vellix sim: failed: try 2 on level 2 Park_02 did not end within 600 game seconds\n";
  EXPECT_EQ(SimOutput::FramesIn(err), 2040);
  EXPECT_EQ(SimOutput::FailureIn(err), "try 2 on level 2 Park_02 did not end within 600 game seconds");
}

}  // namespace
}  // namespace app
