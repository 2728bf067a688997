/*
 * Runs the sim command inside the test process and judges it by its exit status, its two output
 * streams and the files it leaves in the data directory. Progress is kept in that directory, so
 * runs that are to be compared each get an empty one, while a run that should continue is given
 * the same one again. Tests of faulty or special content copy the built-in content, overwrite a
 * single file in the copy and point the run at it. The expected texts are matched literally or by
 * regular expression, so a change in the wording of a try, summary or error line has to be made
 * here too.
 */
#include "app/sim/sim_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "game/content/game_content.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Holds the directories a test asks for and removes them when the fixture is destroyed, which also
// happens after a failed ASSERT.
class SimCommandTest : public ::testing::Test {
 protected:
  fs::path Fresh(const std::string& name) {
    // The process id keeps test processes that run at the same time apart. Anything left under the
    // path is deleted first, so a name can be asked for again within a test, as the loop over
    // hostile content does. The directory itself is not created here.
    fs::path dir = fs::temp_directory_path() / ("vellix-sim-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    made_.push_back(dir);
    return dir;
  }
  ~SimCommandTest() override {
    for (const auto& dir : made_)
      fs::remove_all(dir);
  }

  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  // The options are taken by value, so a test can change its own set and run again, altering just
  // what should differ.
  Run Sim(SimCommand::Options options) {
    std::ostringstream out, err;
    int status = SimCommand::Run(options, out, err);
    return {status, out.str(), err.str()};
  }

 private:
  std::vector<fs::path> made_;
};

TEST_F(SimCommandTest, TheSameSeedPlaysTheSameGameAndProgressCarriesOver) {
  SimCommand::Options options;
  options.tries = 3;
  options.dataDir = Fresh("a");
  Run first = Sim(options);
  options.dataDir = Fresh("b");
  Run again = Sim(options);
  ASSERT_EQ(first.status, 0) << first.err;
  // The whole output is compared, so nothing that varies between runs, such as wall time, may
  // appear on standard output.
  EXPECT_EQ(first.out, again.out) << "a fresh data directory and the same seed give the same lines";
  // With a start position of 0, rfind tests whether the text begins with this line.
  EXPECT_EQ(first.out.rfind("try 1: level 1 Park_01 won", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("\nsummary: 3 tries"), std::string::npos) << first.out;
  EXPECT_NE(first.err.find("game s per wall s"), std::string::npos) << "timing goes to standard error";
  EXPECT_EQ(first.out.find("wall"), std::string::npos) << "and only there";

  // The second run goes on from where the first stopped.
  Run next = Sim(options);
  // The directory still holds the progress of the second run, so the first try of this one must be
  // on a later level than Park_01.
  EXPECT_EQ(next.out.find("try 1: level 1 Park_01"), std::string::npos) << next.out;
}

// A file that cannot be opened gives an empty string and no error, so a test that compares two
// files should also check that the text is not empty.
std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& fragment) {
  int count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
    ++count;
  return count;
}

TEST_F(SimCommandTest, TheSpendRuleDecidesTheUpgradesEachTryIsPlayedWith) {
  SimCommand::Options options;
  options.tries = 3;
  options.spend = game::SpendRule::None;
  options.dataDir = Fresh("none");
  Run saving = Sim(options);
  options.spend = game::SpendRule::Balanced;
  options.dataDir = Fresh("balanced");
  Run spending = Sim(options);
  ASSERT_EQ(saving.status, 0) << saving.err;
  ASSERT_EQ(spending.status, 0) << spending.err;
  // The commas on both sides pin the whole group, so a level such as "Size 01" or a missing
  // upgrade would not match.
  const std::string none = ", upgrades HP 0 EatTime 0 Count 0 Size 0,";
  // Three tries and three matches: without spending, each try is played with all four upgrades at
  // 0.
  EXPECT_EQ(Occurrences(saving.out, none), 3) << saving.out;
  // The first try is played before any coin is earned; the balanced player spends them after it.
  EXPECT_NE(spending.out.find("try 1: level 1 Park_01 won"), std::string::npos) << spending.out;
  // The first mention of upgrades must be the group of zeros, which places it on the first try
  // line. Together with the single occurrence checked next, this means both later tries were
  // played with something bought.
  EXPECT_EQ(spending.out.find(none), spending.out.find(", upgrades")) << spending.out;
  EXPECT_EQ(Occurrences(spending.out, none), 1) << spending.out;
}

TEST_F(SimCommandTest, TheServiceRecordsLandInTheDataDirectoryTheSameForTheSameSeed) {
  SimCommand::Options options;
  options.tries = 3;
  options.seed = 4;
  options.dataDir = Fresh("records-a");
  ASSERT_EQ(Sim(options).status, 0);
  // The path is kept before the options move on to the second directory, because both sets of
  // files are compared afterwards.
  const fs::path first = options.dataDir;
  options.dataDir = Fresh("records-b");
  ASSERT_EQ(Sim(options).status, 0);
  for (const char* file : {"events.jsonl", "attribution.jsonl", "publisher_sessions.jsonl"}) {
    const std::string text = FileText(first / file);
    // Two missing files would read as equal empty texts, so the comparison below needs this check
    // first.
    EXPECT_FALSE(text.empty()) << file;
    EXPECT_EQ(text, FileText(options.dataDir / file)) << file;
  }
  const std::string sessions = FileText(first / "publisher_sessions.jsonl");
  // At least three and not exactly three, since the run may open one more game after its last
  // counted try.
  EXPECT_GE(Occurrences(sessions, "\"type\":\"game_started\""), 3);
  EXPECT_GT(Occurrences(sessions, "\"type\":\"rewarded_show\""), 0) << "adverts are on by default";
  EXPECT_GT(Occurrences(sessions, "\"type\":\"banner_show\""), 0);
  EXPECT_NE(FileText(first / "attribution.jsonl").find("3_level_reached"), std::string::npos)
      << "the third level won is a milestone";
}

TEST_F(SimCommandTest, WithTheAdsSwitchOffNoAdvertIsShown) {
  SimCommand::Options options;
  options.tries = 3;
  options.adsOn = false;
  options.dataDir = Fresh("ads-off");
  Run run = Sim(options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nsummary: 3 tries"), std::string::npos) << run.out;
  const std::string sessions = FileText(options.dataDir / "publisher_sessions.jsonl");
  // The fragment ends with the closing quote, so it covers rewarded_show and banner_show alike,
  // and other types that end in _show.
  EXPECT_EQ(Occurrences(sessions, "_show\""), 0) << sessions;
  // Shows that the session file was written at all; without this, an empty file would also pass
  // the check for no adverts.
  EXPECT_GE(Occurrences(sessions, "\"type\":\"game_started\""), 3);
}

TEST_F(SimCommandTest, EachTryLineCarriesTheMultiplierAndTheCoinsEarnedWhateverWasSpent) {
  SimCommand::Options options;
  options.tries = 5;
  options.adsOn = false;  // rewarded videos pay at once, so each accepted offer pays
  options.dataDir = Fresh("multiplier");
  Run run = Sim(options);
  ASSERT_EQ(run.status, 0) << run.err;
  // The groups are, in order, the number eaten, the coin balance, the multiplier, the extra coins
  // or "declined", and the coins earned. The end anchor ties the last one to the end of the line.
  static const std::regex kLine(
      R"(eaten (\d+)/\d+, coins (\d+), .*, multiplier (\d) \((\+\d+|declined)\), .*, earned (\d+)$)");
  // A coinsBefore of -1 means no try has been read yet, so the first line is not tested for
  // spending.
  int lines = 0, paid = 0, spent = 0, coinsBefore = -1;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("try ", 0) != 0) continue;
    ++lines;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, kLine)) << line;
    const int eaten = std::stoi(match[1]), coins = std::stoi(match[2]), multiplier = std::stoi(match[3]);
    const int earned = std::stoi(match[5]);
    EXPECT_GE(multiplier, 2) << line;
    EXPECT_LE(multiplier, 5) << line;
    // A coin for each one eaten, and the video's extra: a watched video pays the eaten count times the
    // multiplier less one.
    const int extra = match[4] == "declined" ? 0 : std::stoi(match[4].str().substr(1));
    // An accepted offer after a try with nothing eaten shows +0. It does not count as paid, but
    // the sum below still holds for it.
    if (extra > 0) ++paid;
    if (match[4] != "declined") {
      // With 12 eaten and a multiplier of 3 the extra is 24, and the earnings checked below come
      // to 36.
      EXPECT_EQ(extra, eaten * (multiplier - 1)) << line;
    }
    EXPECT_EQ(earned, eaten + extra) << line;
    // Upgrades bought before the try take the balance below what the last one left plus the earnings.
    if (coinsBefore >= 0 && coins < coinsBefore + earned) ++spent;
    // For example, after a try that left 40 coins, one that earns 36 would end at 76; a balance of
    // 56 shows that 20 were spent in between.
    coinsBefore = coins;
  }
  // Lines that are not try lines are skipped above, so this count proves that the checks in the
  // loop ran for each of the five tries.
  EXPECT_EQ(lines, 5);
  EXPECT_GT(paid, 0) << run.out;
  EXPECT_GT(spent, 0) << "the balanced player buys upgrades between tries\n" << run.out;
}

TEST_F(SimCommandTest, EachLevelReportsItsTriesAndAllItsTimeOnStandardError) {
  SimCommand::Options options;
  options.tries = 3;
  options.dataDir = Fresh("levels");
  Run run = Sim(options);
  ASSERT_EQ(run.status, 0) << run.err;
  // Each level's tries and play time from the try lines.
  std::map<std::string, std::pair<int, double>> played;
  static const std::regex kTry(R"(^try \d+: level \d+ (\S+) .*, time ([\d.]+) s,)");
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, kTry)) continue;
    // Looking up a new scene name creates an entry of zero tries and zero seconds, so the first
    // try needs no special case.
    ++played[match[1]].first;
    played[match[1]].second += std::stod(match[2]);
  }
  ASSERT_FALSE(played.empty()) << run.out;
  // The groups are the scene, its tries, its game seconds, its wall seconds and its speed. The
  // word "level" keeps these lines apart from the total, which has a frame count in that place.
  static const std::regex kLevel(
      R"(^sim: level (\S+) (\d+) tries, ([\d.]+) game s in ([\d.]+) wall s, (\d+) game s per)");
  static const std::regex kTotal(R"(^sim: \d+ frames, ([\d.]+) game s in)");
  std::map<std::string, std::pair<int, double>> reported;
  // If the line with the total never appears, the -1 stays and the last comparison fails, because
  // the levels' times add up to more than that.
  double levelsGame = 0, total = -1;
  std::istringstream err(run.err);
  for (std::string line; std::getline(err, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kTotal)) total = std::stod(match[1]);
    if (!std::regex_search(line, match, kLevel)) continue;
    EXPECT_EQ(reported.count(match[1]), 0u) << "one line per level: " << line;
    reported[match[1]] = {std::stoi(match[2]), std::stod(match[3])};
    levelsGame += std::stod(match[3]);
    EXPECT_GT(std::stod(match[4]), 0) << line;
  }
  // Equal sizes, together with finding each played scene below, mean the report names the played
  // levels and no others.
  ASSERT_EQ(reported.size(), played.size()) << run.err;
  for (const auto& [scene, tries] : played) {
    ASSERT_EQ(reported.count(scene), 1u) << scene << "\n" << run.err;
    EXPECT_EQ(reported[scene].first, tries.first) << scene;
    // The level's time holds its tries and the screens around them.
    EXPECT_GT(reported[scene].second, tries.second) << scene;
  }
  // The sum is built from numbers read back from text, so it may exceed the total by up to 0.1
  // through rounding.
  EXPECT_LE(levelsGame, total + 0.1) << run.err;
}

TEST_F(SimCommandTest, TheThreadCountChangesNothingThePlayerSees) {
  SimCommand::Options options;
  options.tries = 2;
  std::string lines;
  for (int threads : {1, 2, 4}) {
    options.threads = threads;
    options.dataDir = Fresh("threads-" + std::to_string(threads));
    Run run = Sim(options);
    ASSERT_EQ(run.status, 0) << run.err;
    // The output of the first round, with one thread, becomes the text that the runs with two and
    // four threads must repeat exactly.
    if (lines.empty()) lines = run.out;
    EXPECT_EQ(run.out, lines) << threads << " threads";
  }
}

// A single value of the wrong type must stop the run before anything is played: standard output
// stays empty, and the error gives the file, the path to the value, the accepted range and what
// was found.
TEST_F(SimCommandTest, BadContentStopsBeforeAnyTryWithStatusTwo) {
  fs::path content = Fresh("content");
  fs::copy(game::GameContent::BuiltInDirectory(), content, fs::copy_options::recursive);
  std::ofstream(content / "enemies.json")
      << R"({"kinds": [{"name": "Civilian", "type": "civilian", "speed": "fast"}]})";
  SimCommand::Options options;
  options.dataDir = Fresh("data");
  options.contentDir = content;
  Run run = Sim(options);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("enemies.json: $.kinds[0].speed: expected a number in [0, 50], got \"fast\""),
            std::string::npos)
      << run.err;
}

TEST_F(SimCommandTest, HostileContentEndsWithStatusTwoAndOneLine) {
  struct Case {
    const char* file;
    std::string text;
    const char* line;
  };
  // Ten thousand arrays inside one another: a reader that calls itself for each level could run
  // out of stack here, while the test expects an ordinary error line.
  const std::string deep = "{\"kinds\": " + std::string(10000, '[') + std::string(10000, ']') + "}";
  const Case cases[] = {
      {"enemies.json", deep, "enemies.json: $.kinds"},
      {"game.json", R"({"creature": {"moveSpeed": 1e400}, "economy": {}})",
       "game.json: $.creature.moveSpeed: expected a number a float can hold, got 1e400"},
      {"levels_queue.json", R"({"scenesLoadType": "Linear", "levels": [{"sceneName": "Park\u0000_01"}]})",
       "levels_queue.json: $.levels[0].sceneName: expected a scene name"},
      {"levels_queue.json", R"({"scenesLoadType": "Linear", "levels": [{"sceneName": "Nowhere"}]})",
       "levels_queue.json: $.levels[0].sceneName: expected a scene with a level file (levels/Nowhere.json "
       "is "
       "missing)"},
      {"levels/Park_01.json",
       R"({"sceneName": "Park_01", "enemyCountToWin": 1, "ground": {"size": [1e30, 1e30]},
          "pools": []})",
       "levels/Park_01.json: $.ground.size[0]: expected a number in [10, 200], got 1e+30"},
  };
  for (const Case& c : cases) {
    // The copy is made anew for each row, so a file spoiled by an earlier row cannot cause the
    // error of a later one.
    fs::path content = Fresh("hostile");
    fs::copy(game::GameContent::BuiltInDirectory(), content, fs::copy_options::recursive);
    std::ofstream(content / c.file, std::ios::trunc) << c.text;
    SimCommand::Options options;
    options.dataDir = Fresh("data");
    options.contentDir = content;
    Run run = Sim(options);
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err.rfind(std::string("vellix: bad content: ") + c.line, 0), 0u) << run.err;
    // The first newline must also be the last character, so the message is one complete line with
    // nothing after it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

TEST_F(SimCommandTest, ARunTheGameTimeLimitCutsShortFailsAndSaysSo) {
  SimCommand::Options options;
  options.dataDir = Fresh("limit");
  options.tries = 50;
  // Sixty game seconds are meant to be far too few for fifty tries, so the limit is what ends the
  // run.
  options.maxGameSeconds = 60;
  Run run = Sim(options);
  EXPECT_EQ(run.status, SimCommand::kIncomplete);
  const std::string why = "the run reached its limit of 60 game seconds before 50 tries";
  // The reason is expected twice: at the end of the summary on standard output, and in the failure
  // line on standard error.
  EXPECT_NE(run.out.find("; stopped early: " + why), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("vellix sim: failed: " + why), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("try 50:"), std::string::npos);
}

// The first level as a try that can be neither won nor lost: two civilians to eat of a quota of twelve,
// the next one only after ten minutes, nothing that hurts.
fs::path UnwinnableContent(const fs::path& dir) {
  fs::copy(game::GameContent::BuiltInDirectory(), dir, fs::copy_options::recursive);
  // The period of 600 seconds lies far beyond the 45 the test allows a try, so the two civilians
  // of the start spawner are all there is to eat and the count stays below 12.
  std::ofstream(dir / "levels" / "Park_01.json") << R"({
    "sceneName": "Park_01",
    "enemyCountToWin": 12,
    "ground": {"size": [40, 40], "color": [0.45, 0.65, 0.38]},
    "pools": ["Civilian"],
    "startSpawners": [{"pool": "Civilian", "count": 2, "randomOffset": 1, "spawnDistanceX": 4, "spawnDistanceZ": 4}],
    "enemySpawners": [{"pool": "Civilian", "spawnDistanceX": 10, "spawnDistanceZ": 10, "spawnPeriod": 600,
                       "minPeriod": 600, "maxEnemyCount": 1}]
  })";
  return dir;
}

// The limit on a single try ends the run here, not the number of tries. The message has to name
// the try, the level and how far it got, so that a level that cannot end can be found from it.
TEST_F(SimCommandTest, ATryThatCannotEndFailsTheRunAndNamesItsLevel) {
  SimCommand::Options options;
  options.dataDir = Fresh("stall");
  options.contentDir = UnwinnableContent(Fresh("unwinnable"));
  options.tries = 3;
  options.maxTrySeconds = 45;
  Run run = Sim(options);
  EXPECT_EQ(run.status, SimCommand::kIncomplete) << run.err;
  // The 2/12 also relies on the automatic player eating both civilians within the 45 seconds.
  const std::string why = "try 1 on level 1 Park_01 did not end within 45 game seconds, eaten 2/12";
  // The output begins with the summary, so the unfinished try gets no try line and is not counted.
  EXPECT_EQ(run.out.rfind("summary: 0 tries", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("; stopped early: " + why), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("vellix sim: failed: " + why), std::string::npos) << run.err;
}

}  // namespace
}  // namespace app
