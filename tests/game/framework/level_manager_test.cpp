/*
 * Tests which level comes next, which number the player is shown and when scenes actually load.
 * Each test fills a queue of levels and builds scenes around it, and progress lives in the
 * preferences, so it survives the manager being rebuilt with each scene. One set of tests calls
 * the manager directly to trace index sequences; others raise hub events and step a frame, because
 * a load takes effect only at the frame's end. Stored indices outside the queue and queues with
 * nothing to repeat must still give a usable result.
 */
#include "game/framework/level_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "game/framework/observer.h"
#include "game/framework/preloader.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::World;
using engine::testing::TestWorld;

// Builds a queue in the order given, with everything repeatable except the first
// leadingNonRepeatable entries. That count must not exceed the number of names, since it is used
// as an index.
std::vector<PlayableLevel> Levels(std::vector<std::string> names, int leadingNonRepeatable = 0) {
  std::vector<PlayableLevel> levels;
  for (auto& name : names)
    levels.push_back(PlayableLevel{std::move(name), true});
  for (int i = 0; i < leadingNonRepeatable; ++i)
    levels[static_cast<size_t>(i)].isRepeatable = false;
  return levels;
}

// A world whose every level scene (and a "Launch" scene) holds a hub and a LevelManager on one queue.
class LevelWorld {
 public:
  explicit LevelWorld(std::vector<PlayableLevel> levels, ScenesLoadType type = ScenesLoadType::Linear,
                      bool countBonusLevels = false, bool withPreloader = false)
      : queue_(std::make_shared<LevelsQueue>(LevelsQueue{std::move(levels)})) {
    // Captures the shared queue by value, so scenes built later hold the same queue as the first
    // one.
    auto build = [queue = queue_, type, countBonusLevels](World& world) -> LevelManager& {
      world.CreateObject("Observer").AddComponent<Observer>();
      auto& manager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
      manager.levelsQueue = queue;
      manager.scenesLoadType = type;
      manager.countBonusLevels = countBonusLevels;
      return manager;
    };
    test.AddScene("Launch", [build, withPreloader](World& world) {
      LevelManager& manager = build(world);
      // The preloader is added to the launch scene alone. In a level scene it would send the
      // player on again.
      if (withPreloader) world.CreateObject("Preloader").AddComponent<Preloader>().levelManager = &manager;
    });
    for (const PlayableLevel& level : queue_->levels)
      test.AddScene(level.sceneName, build);
  }
  // Loads without stepping a frame, so a test can still arrange things before the first update.
  void Launch() { test.LoadScene("Launch"); }

  LevelManager& manager() { return LevelManager::Instance(); }
  std::string scene() { return test.world().activeScene().name(); }
  bool circlePassed() { return test.prefs().GetInt("IsLevelCirclePassed", 0) == 1; }
  // Takes several steps in a row and collects each new index. Every step moves the stored progress
  // on.
  std::vector<int> Advance(int times) {
    std::vector<int> indices;
    for (int i = 0; i < times; ++i)
      indices.push_back(manager().UpdateLevelIndex());
    return indices;
  }

  TestWorld test;

 private:
  std::shared_ptr<LevelsQueue> queue_;
};

// The first pass plays all levels, including those meant to be played once. After the wrap the
// non-repeatable ones are skipped: with level 1 of three played once, the indices from 0 are 1, 2,
// 0, 2, 0, 2.
TEST(LevelManager, LinearOrderWrapsOnceAndThenSkipsNonRepeatableLevels) {
  struct Case {
    const char* name;
    std::vector<PlayableLevel> levels;
    std::vector<int> expected;
    // Counted from zero over the steps. With five levels the fifth step, number 4, wraps, so the
    // flag is false for steps 0 to 3 and true from 4 on.
    int wrapsAt;  // the step after which "IsLevelCirclePassed" holds
  };
  std::vector<PlayableLevel> middleOnce = Levels({"A", "B", "C"});
  middleOnce[1].isRepeatable = false;
  std::vector<PlayableLevel> lastOnce = Levels({"A", "B", "C"});
  lastOnce[2].isRepeatable = false;
  const Case cases[] = {
      {"all repeatable", Levels({"L0", "L1", "L2", "L3", "L4"}), {1, 2, 3, 4, 0, 1, 2}, 4},
      {"first two once", Levels({"L0", "L1", "L2", "L3", "L4"}, 2), {1, 2, 3, 4, 2, 3, 4, 2}, 4},
      {"middle once", middleOnce, {1, 2, 0, 2, 0, 2}, 2},
      {"last once", lastOnce, {1, 2, 0, 1, 0, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld levels(c.levels);
    levels.Launch();
    std::vector<int> indices;
    std::vector<bool> passed;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      indices.push_back(levels.manager().UpdateLevelIndex());
      // Read after each step, so the exact moment when the flag turns true is checked and not only
      // its final value.
      passed.push_back(levels.circlePassed());
    }
    EXPECT_EQ(indices, c.expected);
    for (size_t i = 0; i < passed.size(); ++i)
      EXPECT_EQ(passed[i], static_cast<int>(i) >= c.wrapsAt) << i;
    EXPECT_EQ(levels.manager().CurrentLevelIndex(), c.expected.back());
  }
}

TEST(LevelManager, EveryStepStoresAndLogsTheIndex) {
  LevelWorld levels(Levels({"L0", "L1", "L2"}));
  levels.Launch();
  levels.manager().SetCurrentLevelIndex(1);
  EXPECT_EQ(levels.manager().UpdateLevelIndex(), 2);
  EXPECT_EQ(levels.test.prefs().GetInt("CurrentLevelIndex", -1), 2);
  // Count matches the complete text, so the spaces and colour tags are part of what is tested.
  EXPECT_EQ(levels.test.log().Count("<color=red> Saved current level index == 2 </color>"), 1);
}

TEST(LevelManager, RandomAfterLinearPlaysInOrderOnceThenNeverRepeatsTheLevelJustPlayed) {
  LevelWorld levels(Levels({"L0", "L1", "L2", "L3", "L4"}), ScenesLoadType::RandomAfterLinear);
  levels.Launch();
  // The first five steps are linear and end on 0, which is why previous starts at 0 for the random
  // part.
  EXPECT_EQ(levels.Advance(5), (std::vector<int>{1, 2, 3, 4, 0}));
  std::map<int, int> seen;
  int previous = 0;
  // Each draw is compared with the one before it, and with 400 draws it is practically impossible
  // for one of the five levels to stay unseen.
  for (int index : levels.Advance(400)) {
    ASSERT_NE(index, previous);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    ++seen[index];
    previous = index;
  }
  EXPECT_EQ(seen.size(), 5u) << "non-repeatable levels are not excluded either";
}

// Four levels remain once 2 is excluded, so 4000 draws give about 1000 each. The spread is roughly
// 27, which puts the limits of 850 and 1150 more than five deviations away. Level 0 is not
// repeatable and is drawn as often as the others.
TEST(LevelManager, RandomPicksEveryOtherLevelEquallyOften) {
  LevelWorld levels(Levels({"L0", "L1", "L2", "L3", "L4"}, 1), ScenesLoadType::Random);
  levels.Launch();
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i)
    ++seen[levels.manager().RandomNotThisLevel(2)];
  EXPECT_EQ(seen.count(2), 0u);
  for (int index : {0, 1, 3, 4}) {
    EXPECT_GT(seen[index], 850) << index;
    EXPECT_LT(seen[index], 1150) << index;
  }
}

TEST(LevelManager, FinishingABonusLevelAdvancesTheShownNumberOnlyWhenBonusLevelsCount) {
  struct Case {
    int finishedIndex;
    bool countBonusLevels;
    int expectedNumber;
  };
  // The number starts at 1 and rises to 2 for an ordinary level. "CityBonus" raises it only when
  // bonus levels count, while "bonusBeach" has a small b and therefore counts as ordinary.
  const Case cases[] = {{0, false, 2}, {1, false, 1}, {1, true, 2}, {2, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finishedIndex);
    LevelWorld levels(Levels({"City", "CityBonus", "bonusBeach"}), ScenesLoadType::Linear,
                      c.countBonusLevels);
    levels.Launch();
    levels.manager().SetCurrentLevelIndex(c.finishedIndex);
    levels.manager().IncreaseDisplayLevelNumber();
    EXPECT_EQ(levels.manager().CurrentDisplayLevelNumber(), c.expectedNumber);
  }
}

TEST(LevelManager, TheShownNumberStopsAtTheLargestInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // From one below the maximum the first increase reaches it and the second must hold. From the
  // maximum itself both must hold, because going further would overflow a signed int.
  for (int stored : {kMax - 1, kMax}) {
    SCOPED_TRACE(stored);
    LevelWorld levels(Levels({"City", "Docks"}));
    levels.test.prefs().SetInt("CurrentDisplayLevelNumber", stored);
    levels.Launch();
    levels.manager().IncreaseDisplayLevelNumber();
    levels.manager().IncreaseDisplayLevelNumber();
    EXPECT_EQ(levels.manager().CurrentDisplayLevelNumber(), kMax);
  }
}

// Follows one player through three scenes. The hub is fetched anew for every event, since each
// load replaces the scene that held the previous one.
TEST(LevelManager, TheHubsEventsLoadTheNextLevelAndRestartTheScene) {
  LevelWorld levels(Levels({"City", "CityBonus", "Docks"}));
  levels.test.LoadScene("City");
  levels.test.Step();
  EXPECT_EQ(levels.manager().CurrentDisplayLevelNumber(), 1) << "a fresh installation shows level 1";

  Observer::Instance().OnLoadNextScene.Raise();
  EXPECT_EQ(levels.scene(), "City") << "the load happens at the end of the frame";
  levels.test.Step();
  EXPECT_EQ(levels.scene(), "CityBonus");
  // Finishing "City" raised the number. The next load finishes "CityBonus", so the number stays at
  // 2 although the index moves on.
  EXPECT_EQ(levels.manager().CurrentDisplayLevelNumber(), 2);

  Observer::Instance().OnLoadNextScene.Raise();
  levels.test.Step();
  EXPECT_EQ(levels.scene(), "Docks");
  EXPECT_EQ(levels.manager().CurrentDisplayLevelNumber(), 2) << "the bonus level does not count";

  // A restart keeps the scene's name, so a changed handle is what proves that it was loaded again.
  uint64_t before = levels.test.world().activeScene().handle();
  Observer::Instance().OnRestartScene.Raise();
  levels.test.Step();
  EXPECT_EQ(levels.scene(), "Docks");
  EXPECT_NE(levels.test.world().activeScene().handle(), before);
  EXPECT_EQ(levels.manager().CurrentLevelIndex(), 2);
  EXPECT_EQ(levels.test.log().Count("OnLoadNextLevel"), 2);
  EXPECT_EQ(levels.test.log().Count("OnRestart"), 1);
}

TEST(LevelManager, ADisabledManagerNoLongerFollowsTheHub) {
  LevelWorld levels(Levels({"City", "Docks"}));
  levels.test.LoadScene("City");
  // The handle would change on a reload as well as on a move to another level, so one comparison
  // covers both events.
  uint64_t scene = levels.test.world().activeScene().handle();
  levels.manager().SetEnabled(false);
  Observer::Instance().OnLoadNextScene.Raise();
  Observer::Instance().OnRestartScene.Raise();
  levels.test.Step();
  EXPECT_EQ(levels.test.world().activeScene().handle(), scene) << "neither loaded nor reloaded";
  EXPECT_EQ(levels.manager().CurrentLevelIndex(), 0);
}

TEST(LevelManager, ThePreloaderOpensTheRememberedLevel) {
  LevelWorld levels(Levels({"City", "Docks", "Fort"}), ScenesLoadType::Linear, false, true);
  // Stored before the launch, so the preloader finds 2 and opens the third level.
  levels.test.prefs().SetInt("CurrentLevelIndex", 2);
  levels.Launch();
  levels.test.Step();
  EXPECT_EQ(levels.scene(), "Fort");
}

TEST(LevelManager, AStoredIndexOutsideTheQueueIsReadAsTheFirstLevel) {
  // One value lies past the end of the three levels and one below zero. Both must be read as index
  // 0.
  for (int stored : {7, -1}) {
    SCOPED_TRACE(stored);
    LevelWorld levels(Levels({"City", "Docks", "Fort"}), ScenesLoadType::Linear, false, true);
    levels.test.prefs().SetInt("CurrentLevelIndex", stored);
    levels.Launch();
    levels.test.Step();
    EXPECT_EQ(levels.scene(), "City");
    EXPECT_EQ(levels.test.log().CountContaining(LogLevel::Warning, "outside the levels queue"), 1);

    // The bad index is stored again so that the next-level path meets it too. Read as 0, it leads
    // to index 1, and finishing "City" raises the shown number to 2.
    levels.test.prefs().SetInt("CurrentLevelIndex", stored);
    EXPECT_EQ(levels.manager().GetNextLevelIndex(), 1);
    levels.manager().LoadNextLevel();
    levels.test.Step();
    EXPECT_EQ(levels.scene(), "Docks");
    EXPECT_EQ(levels.manager().CurrentLevelIndex(), 1);
    EXPECT_EQ(levels.manager().CurrentDisplayLevelNumber(), 2);

    levels.manager().scenesLoadType = ScenesLoadType::Random;
    // The bad index is put back before each draw. Since it is read as 0, level 0 counts as the one
    // just played and only 1 or 2 may come out.
    for (int i = 0; i < 20; ++i) {
      levels.test.prefs().SetInt("CurrentLevelIndex", stored);
      int index = levels.manager().UpdateLevelIndex();
      EXPECT_TRUE(index == 1 || index == 2) << index;
    }
  }
}

TEST(LevelManager, BrokenQueuesAreLoggedAndNeverIndexedOutside) {
  {
    // With no levels, both load calls log one error each and leave the scene and the shown number
    // as they were.
    LevelWorld empty({});
    empty.Launch();
    empty.manager().LoadLastLevel();
    empty.manager().LoadNextLevel();
    empty.test.Step();
    EXPECT_EQ(empty.scene(), "Launch");
    EXPECT_EQ(empty.manager().CurrentDisplayLevelNumber(), 1);
    EXPECT_EQ(empty.test.log().CountContaining(LogLevel::Error, "the levels queue is empty"), 2);
  }
  {
    LevelWorld single(Levels({"Only"}), ScenesLoadType::Random);
    single.Launch();
    // A random pick that avoids the current level has no candidate here, so the single level has
    // to repeat.
    EXPECT_EQ(single.Advance(3), (std::vector<int>{0, 0, 0}));
  }
  {
    LevelWorld noneRepeatable(Levels({"A", "B"}, 2));
    noneRepeatable.Launch();
    // Marking the first pass as finished makes the repeatable filter apply at once. As nothing
    // passes it, an error is logged and the index must still lie within the queue.
    noneRepeatable.test.prefs().SetInt("IsLevelCirclePassed", 1);
    int index = noneRepeatable.manager().UpdateLevelIndex();
    EXPECT_TRUE(index == 0 || index == 1);
    EXPECT_EQ(noneRepeatable.test.log().CountContaining(LogLevel::Error, "no repeatable level"), 1);
  }
}

TEST(LevelManager, LevelCountsCycleThroughTheRepeatableTail) {
  LevelWorld levels(Levels({"L0", "L1", "L2", "L3", "L4"}, 2));
  levels.Launch();
  EXPECT_EQ(levels.manager().FirstRepeatableLevelIndex(), 2);
  // Counts below 5 map to themselves. From 5 on they cycle through indices 2 to 4, as 2 + (count -
  // 5) % 3: a count of 7 gives 4, 8 gives 2 again and 9 gives 3.
  const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {5, 2}, {7, 4}, {8, 2}, {9, 3}};
  for (const auto& [count, index] : cases)
    EXPECT_EQ(levels.manager().GetLevelIndexFromLevelsCount(count), index) << count;

  levels.manager().SetCurrentLevelIndex(3);
  EXPECT_EQ(levels.manager().GetNextLevelIndex(), 4);
  // After the last level the next index is the first repeatable one, 2, and not 0.
  levels.manager().SetCurrentLevelIndex(4);
  EXPECT_EQ(levels.manager().GetNextLevelIndex(), 2);
}

// The word may stand anywhere in the name, as in "CityBoss2", but its case must match, so "boss"
// and "BOSS" are ordinary levels.
TEST(LevelManager, BossAndBonusLevelsAreFoundByCaseSensitiveName) {
  LevelWorld levels(Levels({"Boss", "CityBoss2", "boss", "BOSS", "BonusRun", "bonus"}));
  levels.Launch();
  const bool boss[] = {true, true, false, false, false, false};
  const bool bonus[] = {false, false, false, false, true, false};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(levels.manager().IsBossLevel(i), boss[i]) << i;
    EXPECT_EQ(levels.manager().IsBonusLevel(i), bonus[i]) << i;
  }
  // Indices just past either end answer false and log a warning each, while the twelve valid
  // lookups before them log none.
  EXPECT_FALSE(levels.manager().IsBossLevel(6));
  EXPECT_FALSE(levels.manager().IsBonusLevel(-1));
  EXPECT_EQ(levels.test.log().Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace game
