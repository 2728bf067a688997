#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_dir.h"

namespace app {
namespace {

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

  for (std::vector<const char*> bad :
       {std::vector<const char*>{"fly"}, {"--seed", "many"}, {"--speed", "3"}}) {
    Parsed parsed = Parse(bad);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << bad[0];
    EXPECT_NE(std::get<int>(parsed.result), 0);
    EXPECT_FALSE(parsed.err.empty());
  }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DataDir::Default(), std::filesystem::path("/data/xdg/vellix"));
  }
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", unusable);
    EXPECT_EQ(DataDir::Default(), std::filesystem::path("/home/player/.local/share/vellix"));
  }
}

}  // namespace
}  // namespace app
