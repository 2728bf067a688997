/*
 * Loads a whole content directory through GameContent::Load, first as shipped and then with small
 * mistakes written into it. For a mistake, LoadError makes a ContentCopy, replaces pieces of text
 * in its files, loads the copy and returns the message of the ContentError. The tables pair such
 * edits with the full message expected, so they depend on the exact text of the shipped files as
 * well as on the wording of the checks. Changing a shipped value or its spacing can therefore call
 * for a change here.
 */
#include "game/content/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "content_copy.h"
#include "game/content/content_error.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using testing::ContentCopy;

// Ties the shipped files to what the queue needs: enough levels, two opening ones that do not come
// round again, and a boss and a bonus among them.
TEST(GameContent, TheShippedContentIsCompleteAndFollowsTheQueueRules) {
  GameContent content = GameContent::Load(GameContent::BuiltInDirectory());
  const auto& levels = content.queue->levels;
  // Stops the test on a short queue, since the lines below index into it.
  ASSERT_GE(levels.size(), 8u);
  EXPECT_FALSE(levels[0].isRepeatable);
  EXPECT_FALSE(levels[1].isRepeatable);
  EXPECT_EQ(content.scenesLoadType, ScenesLoadType::RandomAfterLinear);
  // Looks for a part of the scene name, so "Bonus" is found in a name such as Harbour_Bonus
  // wherever that level stands in the queue.
  auto named = [&](const char* part) {
    return std::any_of(levels.begin(), levels.end(),
                       [&](const PlayableLevel& l) { return l.sceneName.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(named("Boss"));
  EXPECT_TRUE(named("Bonus"));
  // One loaded level per queue entry, so that neither list has entries the other lacks.
  EXPECT_EQ(content.levels.size(), levels.size());
  // Enemy kinds come in over the levels: civilians alone first.
  EXPECT_EQ(content.levels[0].pools, std::vector<std::string>{"Civilian"});
}

// One replacement of text in one file, named relative to the content directory. `from` has to
// match the file's text to the letter, spaces included.
struct Edit {
  const char* file;
  const char* from;
  const char* to;
};

/// The content error of the shipped content with `edits` made, or "" when it loads.
std::string LoadError(std::initializer_list<Edit> edits) {
  // A new copy for each call, so that the edits of one case cannot reach the next and the shipped
  // files stay as they are.
  ContentCopy copy;
  for (const Edit& edit : edits)
    copy.Replace(edit.file, edit.from, edit.to);
  // Only ContentError is turned into text. Another exception passes through and fails the test,
  // which keeps a stray failure from being taken for a content message.
  try {
    // The loaded content is dropped; what matters is whether loading gets to its end.
    GameContent::Load(copy.dir());
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// The level most cases edit. Its ground of 60 by 60 is centred on the origin, which gives the
// bounds |x| <= 30 and |z| <= 30 in the messages.
constexpr const char* kPark = "levels/Park_01.json";
constexpr const char* kGround = "\"size\": [60, 60]";

// Mistakes an author could plausibly make: misspelt keys and names, wrong types, missing parts and
// values just outside their range.
TEST(GameContent, BadFilesAreNamedWithTheirPathAndWhatWasExpected) {
  struct Case {
    // An initializer_list does not own its elements. Those written in the table live as long as
    // `cases`, so a Case must not be kept beyond it.
    std::initializer_list<Edit> edits;
    const char* message;
  };
  // Several rows need more than one value to be judged. A prop at z = 70 is refused because half
  // the ground's depth is 30; fogEnd 30 because fogStart is 45; a second "tree" because an earlier
  // prop has the name. Renaming "helmet" is reported as the missing key, while renaming "health"
  // is reported as an unknown one.
  const Case cases[] = {
      {{{kPark, "\"enemyCountToWin\": 15", "\"enemyCountToWin\": -3"}},
       "levels/Park_01.json: $.enemyCountToWin: expected a whole number in [1, 100000], got -3"},
      {{{kPark, "\"spawnPeriod\": 0.8", "\"spawnPeriod\": \"soon\""}},
       "levels/Park_01.json: $.enemySpawners[0].spawnPeriod: expected a number in [0.01, 600], got \"soon\""},
      {{{"levels/Park_02.json", "\"pools\": [\"Civilian\", \"Soldier\"]",
         "\"pools\": [\"Civilian\", \"Robot\"]"}},
       "levels/Park_02.json: $.pools[1]: expected the name of a kind in enemies.json, got \"Robot\""},
      {{{"levels_queue.json", "\"RandomAfterLinear\"", "\"Sideways\""}},
       "levels_queue.json: $.scenesLoadType: expected one of \"Linear\" \"Random\" \"RandomAfterLinear\", "
       "got \"Sideways\""},
      {{{"enemies.json", "\"paratrooper\": \"Paratrooper\"", "\"paratrooper\": \"Soldier\""}},
       "enemies.json: $.kinds[7].paratrooper: expected the name of a kind of type \"paratrooper\", got "
       "\"Soldier\""},
      {{{"game.json", "\"health\": 3", "\"helth\": 3"}},
       "game.json: $.creature.helth: expected one of the known keys (breakDistance, cameraOffset, "
       "cameraSmoothTime, defaultTentacleCount, disconnectSightCoolDown, eatTime, grabPitch, "
       "headRotateSpeed, "
       "health, moveSpeed, position, reachRadius, stretchMultiplier, tentacleCount, tentaclesRotateSpeed, "
       "tipRadius), got 3"},
      // Looks: every part the templates draw, each a primitive of a sensible size.
      {{{"looks.json", "\"helmet\":", "\"hat\":"}},
       "looks.json: $.soldier.helmet: expected a value (the key is missing), got nothing"},
      {{{"looks.json", "\"shape\": \"cylinder\"", "\"shape\": \"pyramid\""}},
       "looks.json: $.civilian.wardrobe[0].shape: expected one of \"box\" \"sphere\" \"capsule\" "
       "\"cylinder\" "
       "\"cone\", "
       "got \"pyramid\""},
      {{{"looks.json", "[4.6, 0.05, 0.26]", "[4.6, 0, 0.26]"}},
       "looks.json: $.helicopter.rotor.size[1]: expected a number in [0.01, 20], got 0"},
      {{{"looks.json", "\"size\": [2, 1.4, 3.6], \"color\": [0.15, 0.15, 0.12]", "\"size\": [2, 1.4, 3.6]"}},
       "looks.json: $.wreck.hull.color: expected a value (the key is missing), got nothing"},
      {{{"looks.json", "\"offset\": [0, 1.93, 0], \"shade\": 0.7",
         "\"offset\": [0, 1.93, 0], \"shade\": 0.7, \"color\": [1, 1, 1]"}},
       "looks.json: $.soldier.helmet.shade: expected no shade on a part with a colour of its own, got 0.7"},
      {{{"looks.json", "\"Monster\": {", "\"Monstr\": {"}},
       "looks.json: $.creature.skins.Monster: expected a value (the key is missing), got nothing"},
      {{{"looks.json", "\"taper\": 0.6", "\"taper\": 1"}},
       "looks.json: $.creature.tentacle.taper: expected a number in [0, 0.95], got 1"},
      // A key of another type of kind is unknown for this one.
      {{{"enemies.json", "\"runawayDistance\": 5,", "\"runawayDistance\": 5, \"bulletSpeed\": 3,"}},
       "enemies.json: $.kinds[0].bulletSpeed: expected one of the known keys (chaoticMovement, color, "
       "destroyDistance, name, outfits, ragdoll, runawayDistance, speed, type), got 3"},
      // Level art: themes and props are named in scenery.json, and props stand on the ground.
      {{{kPark, "\"theme\": \"park\"", "\"theme\": \"moon\""}},
       "levels/Park_01.json: $.theme: expected the name of a theme in scenery.json, got \"moon\""},
      {{{kPark, "{\"prop\": \"bench\", \"at\": [2.6, 0, 7]", "{\"prop\": \"throne\", \"at\": [2.6, 0, 7]"}},
       "levels/Park_01.json: $.props[0].prop: expected the name of a prop in scenery.json, got \"throne\""},
      {{{kPark, "\"at\": [2.6, 0, 7]", "\"at\": [2.6, 0, 70]"}},
       "levels/Park_01.json: $.props[0].at: expected a point on the ground (|x| <= 30, |z| <= 30, 0 <= y <= "
       "50), got [2.6,0,70]"},
      {{{"scenery.json", "{\"prop\": \"tree\", \"count\": 14", "{\"prop\": \"oak\", \"count\": 14"}},
       "scenery.json: $.themes[0].scatter[0].prop: expected the name of a prop in this file's props, got "
       "\"oak\""},
      {{{"scenery.json", "\"fogStart\": 45, \"fogEnd\": 160", "\"fogStart\": 45, \"fogEnd\": 30"}},
       "scenery.json: $.themes[0].fogEnd: expected more than fogStart, got 30"},
      {{{"scenery.json", "{\"name\": \"pine\"", "{\"name\": \"tree\""}},
       "scenery.json: $.props[1].name: expected a name no other entry has (\"tree\" is taken), got \"tree\""},
  };
  // An expectation, not an assertion, so one changed message does not hide the rows after it.
  for (const Case& c : cases)
    EXPECT_EQ(LoadError(c.edits), c.message);
}

// Values that parse or nearly parse but would cost too much, overflow, form a bad path or leave a
// level that cannot be finished. Each has to end in an error at its own path.
TEST(GameContent, HostileContentIsRejectedAtItsPath) {
  struct Case {
    std::initializer_list<Edit> edits;
    const char* message;
  };
  const Case cases[] = {
      // Grounds the navigation build cannot afford.
      {{{kPark, kGround, "\"size\": [1e30, 1e30]"}},
       "levels/Park_01.json: $.ground.size[0]: expected a number in [10, 200], got 1e+30"},
      {{{kPark, kGround, "\"size\": [60, 10000]"}},
       "levels/Park_01.json: $.ground.size[1]: expected a number in [10, 200], got 10000"},
      {{{kPark, kGround, "\"size\": [2000, 2000]"}},
       "levels/Park_01.json: $.ground.size[0]: expected a number in [10, 200], got 2000"},
      {{{kPark, "\"center\": [-9, 0, 7]", "\"center\": [-90, 0, 7]"}},
       "levels/Park_01.json: $.obstacles[0].center: expected a point on the ground (|x| <= 30, |z| <= 30, 0 "
       "<= "
       "y <= 50), got [-90,0,7]"},
      {{{kPark, "\"size\": [3, 1.2, 3]", "\"size\": [3, 1e9, 3]"}},
       "levels/Park_01.json: $.obstacles[0].size[1]: expected a number in [0.01, 200], got 1000000000.0"},
      // Numbers past a double, and keys written twice even where the first was wrong.
      {{{"game.json", "\"moveSpeed\": 5.5", "\"moveSpeed\": 1e400"}},
       "game.json: $.creature.moveSpeed: expected a number a float can hold, got 1e400"},
      {{{"enemies.json", "\"speed\": 3.2,", "\"speed\": \"fast\", \"speed\": 3.2,"}},
       "enemies.json: $.kinds[0].speed: expected each key once in its object, got \"speed\" a second time"},
      // Names that would make a broken message or a path.
      {{{"levels_queue.json", "\"Park_02\", \"isRepeatable\"", "\"Park\\u0000_02\", \"isRepeatable\""}},
       "levels_queue.json: $.levels[1].sceneName: expected a scene name of 1 to 64 letters, digits, '_' or "
       "'-', "
       "got \"Park\\u0000_02\""},
      {{{"levels_queue.json", "\"Park_02\", \"isRepeatable\"", "\"../game\", \"isRepeatable\""}},
       "levels_queue.json: $.levels[1].sceneName: expected a scene name of 1 to 64 letters, digits, '_' or "
       "'-', "
       "got \"../game\""},
      // Levels on which no try could end.
      {{{kPark, "\"pools\": [\"Civilian\"],",
         "\"creature\": {\"position\": [0, 40, 0]}, \"pools\": [\"Civilian\"],"}},
       "levels/Park_01.json: $.creature.position: expected a point on the ground (|x| <= 30, |z| <= 30, 0 <= "
       "y <= "
       "0.5), got [0,40,0]"},
      {{{kPark, "\"maxEnemyCount\": 16", "\"maxEnemyCount\": 0"}},
       "levels/Park_01.json: $.enemyCountToWin: expected a quota the level can reach: an enemy spawner that "
       "runs "
       "with maxEnemyCount >= 1, or start spawners and placed enemies that add up to enemyCountToWin, got "
       "15"},
      {{{"levels/Harbour_Bonus.json", "\"count\": 10", "\"count\": 500"},
        {"levels/Harbour_Bonus.json", "\"count\": 6", "\"count\": 500"}},
       "levels/Harbour_Bonus.json: $.startSpawners: expected start counts, maxEnemyCount and placed enemies "
       "that "
       "add up to at most 1000, got [{\"count\":500,\"pool\":\"Panicker\",\"randomOffset\":3,\"spawnDi..."},
  };
  // Compared in full, including the "..." that ends a long value, so the cut in the quoted JSON is
  // checked as well.
  for (const Case& c : cases)
    EXPECT_EQ(LoadError(c.edits), c.message);
}

// Checks through real content keys what the reader promises for floats: a value written exactly as
// the lower limit is accepted. 0.05f and 0.1f are both slightly above the doubles 0.05 and 0.1, so
// a comparison in doubles would refuse them.
TEST(GameContent, LowerLimitsAcceptThemselves) {
  // The first edit also adds tipRadius, a key that must not be in the creature's object already,
  // since a key written twice is an error.
  EXPECT_EQ(LoadError({{"game.json", "\"eatTime\": 0.5", "\"eatTime\": 0.05, \"tipRadius\": 0.05"},
                       {"game.json", "\"moveSpeed\": 5.5", "\"moveSpeed\": 0.1"}}),
            "");
}

TEST(GameContent, AQueueEntryWithoutItsLevelFileIsNamedInTheQueue) {
  // LoadError can only replace text, so the copy is made by hand here to delete a file from it.
  ContentCopy copy;
  fs::remove(copy.dir() / "levels" / "Street_02.json");
  try {
    GameContent::Load(copy.dir());
    // Reached when loading succeeds. FAIL records the failure and returns instead of throwing, so
    // the handler below does not swallow it.
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses. The path points at the queue entry, index 3 being the fourth, because the missing
    // file has no JSON path of its own.
    EXPECT_STREQ(e.what(),
                 "levels_queue.json: $.levels[3].sceneName: expected a scene with a level file "
                 "(levels/Street_02.json is missing), got \"Street_02\"");
  }
}

}  // namespace
}  // namespace game
