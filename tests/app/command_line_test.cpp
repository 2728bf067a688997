/*
 * Feeds argument lists to the command-line parser and checks what comes back: either a filled
 * CommandLine to run, or an exit code for the program to end with. The Parse helper supplies the
 * program name and catches both output streams, so help is looked for in one and error lines in
 * the other. The tests go from defaults and option order through help and number limits to the
 * data folder, which is worked out from environment variables.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "scoped_env.h"

namespace app {
namespace {

using testing::ScopedEnv;

struct Parsed {
  std::variant<CommandLine, int> result;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "vellix");
  std::ostringstream out;
  std::ostringstream err;
  auto result = CommandLine::Parse(static_cast<int>(args.size()), args.data(), out, err);
  return Parsed{result, out.str(), err.str()};
}

TEST(CommandLine, DemoIsTheDefaultAndOptionsGoBeforeOrAfterIt) {
  struct Case {
    std::vector<const char*> args;
    uint64_t seed;
    std::string dataDir;
  };
  const Case cases[] = {
      {{}, 1, ""},
      {{"demo"}, 1, ""},
      {{"--seed", "42"}, 42, ""},
      {{"demo", "--seed", "7", "--data-dir", "/tmp/v"}, 7, "/tmp/v"},
      {{"--data-dir", "/tmp/w", "demo"}, 1, "/tmp/w"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    // std::get throws on the wrong alternative, so the type is asserted first, and the message
    // shows why a parse was refused.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed.result)) << parsed.err;
    const auto& line = std::get<CommandLine>(parsed.result);
    EXPECT_EQ(line.command, "demo");
    EXPECT_EQ(line.seed, c.seed);
    EXPECT_EQ(line.dataDir.string(), c.dataDir);
  }
}

TEST(CommandLine, HelpExplainsAndBadInputFails) {
  Parsed help = Parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<int>(help.result));
  EXPECT_EQ(std::get<int>(help.result), 0);
  for (const char* word : {"demo", "--seed", "--data-dir"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;

  // The first element spells out its type because the bare braces after it give the loop nothing
  // to deduce one from.
  for (std::vector<const char*> bad :
       {std::vector<const char*>{"fly"}, {"--seed", "many"}, {"--speed", "3"}, {"sim", "--spend", "all"}}) {
    Parsed parsed = Parse(bad);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << bad[0];
    EXPECT_NE(std::get<int>(parsed.result), 0);
    EXPECT_FALSE(parsed.err.empty());
  }
}

TEST(CommandLine, NumbersAndFoldersAreReadWhole) {
  // The seed is 2^64 - 1, the largest a uint64_t holds; one more is refused below. `--tries 0`
  // passes here because `--levels 2` still sets a limit, while on its own it is an error.
  Parsed largest = Parse({"--seed", "18446744073709551615", "sim", "--tries", "0", "--levels", "2",
                          "--max-game-seconds", "90", "--max-try-seconds", "12.5", "--spend", "greedy"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(largest.result)) << largest.err;
  const auto& line = std::get<CommandLine>(largest.result);
  EXPECT_EQ(line.seed, 18446744073709551615u);
  EXPECT_EQ(line.sim.levels, 2);
  EXPECT_DOUBLE_EQ(line.sim.maxGameSeconds, 90);
  EXPECT_DOUBLE_EQ(line.sim.maxTrySeconds, 12.5);
  EXPECT_EQ(line.sim.spend, game::SpendRule::Greedy);

  struct Case {
    std::vector<const char*> args;
    std::string says;
  };
  // Several values sit just past a limit: 2147483648 is one above the largest int, 63 one below
  // the smallest width. "12abc" must not be read as 12, and "inf" and "nan" are readable as
  // doubles but cannot bound a run.
  const Case cases[] = {
      {{"--seed", "-1"}, "--seed: takes a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
      {{"--seed", ""}, "--seed: takes a whole number"},
      {{"--seed", "12abc"}, "not '12abc'"},
      {{"--data-dir", ""}, "--data-dir: needs a path, not an empty value"},
      {{"--content", ""}, "--content: needs a path"},
      {{"sim", "--tries", "-1"}, "--tries: takes a whole number from 0 to 2147483647, not '-1'"},
      {{"sim", "--tries", "2147483648"}, "not '2147483648'"},
      {{"sim", "--levels", "1.5"}, "--levels: takes a whole number"},
      {{"sim", "--tries", "0"}, "give --tries or --levels a limit above 0"},
      {{"sim", "--max-game-seconds", "0"}, "--max-game-seconds: takes a number of seconds above 0, not '0'"},
      {{"sim", "--max-try-seconds", "inf"}, "not 'inf'"},
      {{"sim", "--max-try-seconds", "nan"}, "not 'nan'"},
      {{"play", "--frames", "-3"}, "--frames: takes a whole number from 0"},
      {{"play", "--width", "63"}, "--width: takes a whole number from 64 to 8192, not '63'"},
      {{"--seed", "many"}, "not 'many'"},
      {{"fly"}, "fly"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    SCOPED_TRACE(c.says);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), CommandLine::kUsageError);
    EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
    // The largest double written out has 309 digits, so a message quoting such a bound would be
    // too long.
    EXPECT_LT(parsed.err.size(), 200u) << "one plain line, not a bound in full";
  }
}

TEST(DataDir, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DataDir::Default(), std::filesystem::path("/data/xdg/vellix"));
  }
  // Unset, empty and relative values all count as unusable. The cast gives nullptr the same type
  // as the strings, which the list needs.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", unusable);
    EXPECT_EQ(DataDir::Default(), std::filesystem::path("/home/player/.local/share/vellix"));
  }
}

}  // namespace
}  // namespace app
