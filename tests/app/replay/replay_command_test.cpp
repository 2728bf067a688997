// Recordings of `vellix sim` played back with `vellix sim --replay`: the same try lines and world digest
// for a won and a lost try, and files that cannot be played here stop with one line and status 2.
#include "app/replay/replay_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "app/replay/replay_source.h"
#include "app/sim/sim_command.h"
#include "engine/support/file_text.h"
#include "engine/support/temp_dir.h"
#include "game/content/game_content.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::testing::FileText;
using engine::testing::TempDir;

// The lines of `text` that start with "try ".
std::string TryLines(const std::string& text) {
  // Searching backwards from position 0 can match at the very start of a line and nowhere else, so
  // "try 1: ..." is kept and "summary: 3 tries" is dropped.
  std::istringstream in(text);
  std::string line, tries;
  while (std::getline(in, line))
    if (line.rfind("try ", 0) == 0) tries += line + "\n";
  return tries;
}

// Level 1 is the street with the melee fighters, the creature has one point of health and the quota is out
// of reach: it loses, however the pre-play screen went.
fs::path LosingContent(const fs::path& dir) {
  fs::copy(game::GameContent::BuiltInDirectory(), dir, fs::copy_options::recursive);
  std::string game = FileText(dir / "game.json");
  // The replacement applies to each "health" key with a whole number in the file, not just the
  // first one.
  game = std::regex_replace(game, std::regex("\"health\": *[0-9]+"), "\"health\": 1");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a run loads it.
  std::ofstream(dir / "game.json") << game;
  std::string street = FileText(dir / "levels" / "Street_02.json");
  // The scene takes the name Park_01 and is saved over that level's file, so the level queue can
  // stay as it is and still lead to the street first.
  street = std::regex_replace(street, std::regex("\"Street_02\""), "\"Park_01\"");
  street =
      std::regex_replace(street, std::regex("\"enemyCountToWin\": *[0-9]+"), "\"enemyCountToWin\": 5000");
  std::ofstream(dir / "levels" / "Park_01.json") << street;
  return dir;
}

// What one command run left behind, for recording and replaying alike, so a test can compare the
// two field by field.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Record writes the game to file_ and Replay plays a given file back. Both hand over string
// streams, so the tests read what the commands said instead of printing it.
class ReplayCommandTest : public ::testing::Test {
 protected:
  Outcome Record(const fs::path& contentDir) {
    SimCommand::Options options;
    options.tries = 1;
    options.seed = 11;
    // Each recording gets a data directory of its own, recorded-1, recorded-2 and so on, so no
    // progress from an earlier one carries over. The replay path stays the same, and the next
    // recording goes to that path again.
    options.dataDir = dir_.path() / ("recorded-" + std::to_string(++runs_));
    options.contentDir = contentDir;
    options.record = file_;
    std::ostringstream out, err;
    int status = SimCommand::Run(options, out, err);
    return {status, out.str(), err.str()};
  }
  // The content must be the one the recording was made with. Tests that recorded with an empty
  // path leave it empty here as well.
  Outcome Replay(const fs::path& file, const fs::path& contentDir = {}) {
    std::ostringstream out, err;
    int status = ReplayCommand::Run(file, contentDir, out, err);
    return {status, out.str(), err.str()};
  }

  TempDir dir_;
  int runs_ = 0;
  // Members are initialised in the order they are declared, so dir_ has to stay above this line.
  fs::path file_ = dir_.path() / "try.replay";
};

TEST_F(ReplayCommandTest, WonAndLostTriesReplayToTheSameTryLinesAndWorldDigest) {
  for (const bool lose : {false, true}) {
    SCOPED_TRACE(lose ? "lost try" : "won try");
    const fs::path content = lose ? LosingContent(dir_.path() / "losing") : fs::path();
    Outcome recorded = Record(content);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string tries = TryLines(recorded.out);
    // Makes sure the content led to the intended result; otherwise the lost round could pass while
    // replaying a second win.
    ASSERT_NE(tries.find(lose ? " lost, " : " won, "), std::string::npos) << tries;

    Outcome replayed = Replay(file_, content);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(TryLines(replayed.out), tries);
    // The search runs from the end and so takes the last digest in the file. The 8 skips the
    // newline and "digest ", and the 16 characters after it are the value.
    const std::string digest = "digest " + FileText(file_).substr(FileText(file_).rfind("\ndigest ") + 8, 16);
    EXPECT_NE(replayed.out.find("world " + digest), std::string::npos) << replayed.out;
  }
}

TEST_F(ReplayCommandTest, AReplayThatLeavesTheRecordedGameSaysSo) {
  ASSERT_EQ(Record({}).status, 0);
  // Steer the other way for a second early in the try: the game goes elsewhere from there.
  std::string text = FileText(file_);
  std::regex stick(" = \\S+ \\S+ ");
  // Starting a fifth of the way into the text leaves the header and the first frames as recorded,
  // so the replay is accepted and starts out on the recorded path.
  size_t at = text.size() / 5;
  for (int frame = 0; frame < 60; ++frame) {
    // The search resumes one character past the newline found last, so each round reaches the next
    // frame line, even though the replacement may have changed the length of the one before.
    at = text.find("\nf ", at + 1);
    const size_t end = text.find('\n', at + 1);
    // Both values after the equals sign become -0x1p+0, which is -1 as a hexadecimal float. The
    // rest of the line is kept, so the file still parses as a replay.
    text.replace(at, end - at, std::regex_replace(text.substr(at, end - at), stick, " = -0x1p+0 -0x1p+0 "));
  }
  std::ofstream(file_, std::ios::trunc) << text;
  Outcome replayed = Replay(file_);
  // A replay that runs but ends elsewhere has its own status, separate from kBadReplay for a file
  // that cannot be played.
  EXPECT_EQ(replayed.status, ReplaySource::kDiverged);
  EXPECT_NE(replayed.err.find("ended in another state than recorded"), std::string::npos) << replayed.err;
}

TEST_F(ReplayCommandTest, FilesThatCannotBePlayedHereStopWithOneLineAndStatusTwo) {
  ASSERT_EQ(Record({}).status, 0);
  const std::string good = FileText(file_);
  const fs::path otherContent = dir_.path() / "other";
  fs::copy(game::GameContent::BuiltInDirectory(), otherContent, fs::copy_options::recursive);
  // The extra newline leaves the JSON values as they were, yet the replay is expected to refuse
  // this copy as other content.
  std::ofstream(otherContent / "game.json", std::ios::app) << "\n";
  struct Case {
    const char* name;
    std::string text;
    fs::path content;
    const char* says;
  };
  // Each row spoils one thing about a good recording, or replaces it altogether, and names a
  // fragment the error must contain. The second row keeps the recording intact and changes the
  // content it is played on.
  const Case cases[] = {
      {"another version",
       std::regex_replace(good, std::regex("\nversion [^\n]*"), "\nversion 0.0.9"),
       {},
       "was recorded by version 0.0.9"},
      {"other content", good, otherContent, "was recorded on other content"},
      {"truncated", good.substr(0, good.size() / 2), {}, "bad replay"},
      {"not a replay", "PK\x03\x04 binary", {}, "not a replay file"},
      {"empty", "", {}, "the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_.path() / "case.replay";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    Outcome run = Replay(file, c.content);
    EXPECT_EQ(run.status, ReplaySource::kBadReplay);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Neither a pipe nobody writes to nor a device that never ends keeps the game waiting or reading.
  const fs::path pipe = dir_.path() / "pipe.replay";
  // Opening a pipe for reading normally blocks until a writer opens it, so a command that simply
  // opened this one would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<fs::path, const char*> unreadable[] = {
      {dir_.path() / "no-such.replay", "does not exist"},
      {pipe, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
  };
  for (const auto& [file, says] : unreadable) {
    SCOPED_TRACE(file.string());
    Outcome run = Replay(file);
    EXPECT_EQ(run.status, ReplaySource::kBadReplay);
    EXPECT_NE(run.err.find("cannot read the replay " + file.string() + ": " + says), std::string::npos)
        << run.err;
  }
}

}  // namespace
}  // namespace app
