/*
 * Loads the game's content from disk and checks both the shipped files and the errors that damaged
 * ones cause. Tests of damage work on a temporary copy of the content folder, change or delete one
 * file there and then load the copy. The load is expected to throw a ContentError whose text
 * starts with the file's path relative to the content folder.
 */
#include "game/content/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/content/content_error.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in a temp folder, for tests that break one file.
class ContentCopy {
 public:
  ContentCopy() {
    // The process id separates test processes running side by side, and the counter separates
    // copies within one process.
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("vellix-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left, since fs::copy without an
    // overwrite option fails on files that already exist.
    fs::remove_all(dir_);
    fs::copy(GameContent::BuiltInDirectory(), dir_, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

  // Changes only the first occurrence of the text. If the text is absent, the test fails here, so
  // a reworded content file cannot leave a case loading undamaged content unnoticed.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir_ / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The file is opened for writing only after it was read in full, as opening truncates it. The
    // temporary stream closes at the end of the statement, so the new text is on disk before the
    // load.
    std::ofstream(dir_ / file) << text;
  }

 private:
  fs::path dir_;
};

TEST(GameContent, TheShippedContentIsCompleteAndFollowsTheQueueRules) {
  GameContent content = GameContent::Load(GameContent::BuiltInDirectory());
  const auto& levels = content.queue->levels;
  // A fatal check, because the lines below index the first levels directly.
  ASSERT_GE(levels.size(), 8u);
  EXPECT_FALSE(levels[0].isRepeatable);
  EXPECT_FALSE(levels[1].isRepeatable);
  EXPECT_EQ(content.scenesLoadType, ScenesLoadType::RandomAfterLinear);
  auto named = [&](const char* part) {
    return std::any_of(levels.begin(), levels.end(),
                       [&](const PlayableLevel& l) { return l.sceneName.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(named("Boss"));
  EXPECT_TRUE(named("Bonus"));
  EXPECT_EQ(content.levels.size(), levels.size());
  // Enemy kinds come in over the levels: civilians alone first.
  EXPECT_EQ(content.levels[0].pools, std::vector<std::string>{"Civilian"});
}

TEST(GameContent, BadFilesAreNamedWithTheirPathAndWhatWasExpected) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
  };
  // The cases cover a number out of range, a wrong type, an unknown name, a value outside a fixed
  // set and a kind that exists but has the wrong type. A null message means only the file name at
  // the start is checked.
  const Case cases[] = {
      {"levels/Park_01.json", "\"enemyCountToWin\": 12", "\"enemyCountToWin\": -3",
       "levels/Park_01.json: $.enemyCountToWin: expected a whole number in [1, 100000], got -3"},
      {"levels/Park_01.json", "\"spawnPeriod\": 1.2", "\"spawnPeriod\": \"soon\"",
       "levels/Park_01.json: $.enemySpawners[0].spawnPeriod: expected a number in [0.01, 600], got \"soon\""},
      {"levels/Park_02.json", "\"pools\": [\"Civilian\", \"Soldier\"]",
       "\"pools\": [\"Civilian\", \"Robot\"]",
       "levels/Park_02.json: $.pools[1]: expected the name of a kind in enemies.json, got \"Robot\""},
      {"levels_queue.json", "\"RandomAfterLinear\"", "\"Sideways\"",
       "levels_queue.json: $.scenesLoadType: expected one of \"Linear\" \"Random\" \"RandomAfterLinear\", "
       "got \"Sideways\""},
      {"enemies.json", "\"paratrooper\": \"Paratrooper\"", "\"paratrooper\": \"Soldier\"",
       "enemies.json: $.kinds[7].paratrooper: expected the name of a kind of type \"paratrooper\", got "
       "\"Soldier\""},
      {"game.json", "\"health\": 3", "\"helth\": 3", nullptr},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so one case's damage cannot cause the next one's error.
    ContentCopy copy;
    copy.Replace(c.file, c.from, c.to);
    std::string message;
    try {
      GameContent::Load(copy.dir());
    } catch (const ContentError& e) {
      message = e.what();
    }
    ASSERT_FALSE(message.empty()) << c.file << ": no error";
    if (c.message) {
      EXPECT_EQ(message, c.message);
    } else {
      // Searching backwards from position 0 can match only at the start, so this is a "starts
      // with" test.
      EXPECT_EQ(message.rfind(c.file, 0), 0u) << message;
    }
  }
}

TEST(GameContent, AQueueEntryWithoutItsLevelFileIsAnError) {
  ContentCopy copy;
  // The queue still names this level, so the load has to notice the missing file by following the
  // queue.
  fs::remove(copy.dir() / "levels" / "Street_02.json");
  try {
    GameContent::Load(copy.dir());
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("levels/Street_02.json: cannot be read", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace game
