// The level number and the level road, as LevelRoadBuilder puts them on a level's screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "engine/ui/canvas.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/scenes/level_road_builder.h"
#include "game/ui/hud/global_level_progress_bar.h"
#include "game/ui/hud/level_progress_bar.h"

namespace game {
namespace {

using engine::World;
using engine::testing::TestWorld;

// A world whose every scene is a level of `names` with its hub, level manager and road.
class RoadWorld {
 public:
  // AddScene only registers a builder. The scenes are built on load, so the queue must be full
  // before LoadScene runs. Each load runs the lambda again and rebinds road, which keeps bar() on
  // the scene now showing.
  explicit RoadWorld(const std::vector<std::string>& names) : queue_(std::make_shared<LevelsQueue>()) {
    for (const std::string& name : names)
      queue_->levels.push_back({name, true});
    for (const std::string& name : names) {
      test.AddScene(name, [this](World& world) {
        world.CreateObject("Observer").AddComponent<Observer>();
        world.CreateObject("LevelManager").AddComponent<LevelManager>().levelsQueue = queue_;
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().SetReferenceResolution({1080, 1920});
        road = LevelRoadBuilder::Build(world, canvas.transform());
      });
    }
    // front() needs at least one name, so the list must not be empty.
    test.LoadScene(names.front());
    test.Step();
  }

  GlobalLevelProgressBar& bar() { return *road.road; }
  float Fill() { return bar().progressBarImage->fillAmount(); }
  // A key that was never saved reads as 1.
  int Stored(const char* key) { return test.prefs().GetInt(key, 1); }
  // What each block shows: its number, "boss" or "bonus".
  std::string Blocks() {
    // An active number and an active image would join into something like 3boss, so a bare boss
    // also shows that the number is hidden.
    std::string shown;
    for (const auto& block : bar().progressBlocks) {
      std::string one = block.levelText->gameObject().activeSelf() ? block.levelText->text() : "";
      if (block.bossImage->gameObject().activeSelf()) one += "boss";
      if (block.bonusImage->gameObject().activeSelf()) one += "bonus";
      shown += (shown.empty() ? "" : " ") + one;
    }
    return shown;
  }
  void WinAndMoveOn() {
    // Each scene creates its own Observer, so the hub is fetched anew for each win and not used
    // after the steps that bring in the next scene.
    Observer& hub = Observer::Instance();
    hub.OnStartGame.Raise();
    hub.CallOnWinLevel();
    hub.OnLoadNextScene.Raise();
    test.Step(2);
  }

  TestWorld test;
  LevelRoad road;

 private:
  std::shared_ptr<LevelsQueue> queue_;
};

// Block n shows queue entry n, so L0 does not appear and the special name at index 3 lands in the
// third block. A bonus there uses up no number, so L4 becomes 3; a boss does use one up, so L4
// becomes 4.
TEST(LevelRoad, BlocksAreNumberedAndBonusLevelsTakeNoNumber) {
  struct Case {
    std::vector<std::string> queue;
    std::string blocks;
  };
  // The first block stands for level count 1 of a fresh player.
  const Case cases[] = {
      {{"L0", "L1", "L2", "L3", "L4", "L5"}, "1 2 3 4 5"},
      {{"L0", "L1", "L2", "Harbour_Bonus", "L4", "L5"}, "1 2 bonus 3 4"},
      {{"L0", "L1", "L2", "Fortress_Boss", "L4", "L5"}, "1 2 boss 4 5"},
  };
  for (const Case& c : cases) {
    RoadWorld road(c.queue);
    EXPECT_EQ(road.Blocks(), c.blocks);
  }
}

TEST(LevelRoad, TheBarOpensAtItsPlaceMovesOnWhenPlayStartsAndTheDisplaysHideAtTheEnd) {
  RoadWorld road({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7"});
  EXPECT_FLOAT_EQ(road.Fill(), 0.14f);
  EXPECT_EQ(road.road.levelNumber->levelNumber->text(), "1");
  Observer::Instance().OnStartGame.Raise();
  // Starting play moves the fill by 0.045, so a tenth of a second must land strictly between the
  // two places.
  road.test.StepSeconds(0.1);
  EXPECT_GT(road.Fill(), 0.14f);
  EXPECT_LT(road.Fill(), 0.185f) << "it eases there";
  road.test.StepSeconds(1);
  EXPECT_FLOAT_EQ(road.Fill(), 0.185f);
  Observer::Instance().CallOnLoseLevel();
  EXPECT_FALSE(road.bar().gameObject().activeSelf());
  EXPECT_FALSE(road.road.levelNumber->gameObject().activeSelf());

  Observer::Instance().OnRestartScene.Raise();
  EXPECT_EQ(road.Stored("UpdateBarProgress"), 1) << "a retry keeps the place";
}

TEST(LevelRoad, FiveWinsFillTheGroupAndTheNextSceneStartsANewOne) {
  RoadWorld road({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7"});
  // Each win moves the opening fill on by 0.215: 0.14 + 0.215 = 0.355, and after four wins 0.14 +
  // 0.86 = 1.
  const float opening[] = {0.355f, 0.57f, 0.785f, 1};
  for (float expected : opening) {
    road.WinAndMoveOn();
    EXPECT_FLOAT_EQ(road.Fill(), expected);
    EXPECT_EQ(road.Blocks(), "1 2 3 4 5");
  }
  // The fifth win closes the group: the place returns to 1 and the first number becomes 1 + 5 = 6.
  // The numbers run on to 10 although the queue has eight entries.
  road.WinAndMoveOn();
  EXPECT_EQ(road.Stored("UpdateBarProgress"), 1);
  EXPECT_EQ(road.Stored("PassedLevelsCount"), 6);
  EXPECT_EQ(road.Stored("FirstDisplayLevelNumber"), 6);
  EXPECT_EQ(road.road.levelNumber->levelNumber->text(), "6");
  EXPECT_FLOAT_EQ(road.Fill(), 0.14f);
  EXPECT_EQ(road.Blocks(), "6 7 8 9 10");
}

}  // namespace
}  // namespace game
