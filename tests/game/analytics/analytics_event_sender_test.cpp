/*
 * Raises the Observer's start, win, loss and restart events in a level scene and checks what comes
 * of them: the milestone events recorded by engine::Attribution, and the game count and started
 * flag reached through the publisher root. PlayLevel loads the scene anew each time, while the
 * count and the sent events carry on through those loads, so they add up over the tries of one
 * test. The last test builds its own world, because its scene must lack a LevelManager.
 */
#include "game/analytics/analytics_event_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/attribution.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "publisher_sdk/publisher_world.h"

namespace game {
namespace {

using engine::World;
using game::testing::PublisherWorld;

class AnalyticsEventSenderTest : public ::testing::Test {
 protected:
  AnalyticsEventSenderTest() {
    world_.Start();
    world_.test().AddScene("Level", [](World& world) {
      engine::GameObject& services = world.CreateObject("Level");
      services.AddComponent<Observer>();
      services.AddComponent<LevelManager>();
      services.AddComponent<AnalyticsEventSender>();
    });
  }
  // A fresh level scene at displayed level `level`, its try started.
  void PlayLevel(int level) {
    world_.test().prefs().SetInt("CurrentDisplayLevelNumber", level);
    world_.test().LoadScene("Level");
    world_.test().Step();
    Observer::Instance().OnStartGame.Raise();
  }
  int Games() { return world_.root().dataManager->GetPlayerGameCount(); }
  std::vector<std::string> Milestones() {
    std::vector<std::string> names;
    for (const auto& record : world_.world().System<engine::Attribution>().sentEvents())
      names.push_back(record.event);
    return names;
  }

  PublisherWorld world_;
};

TEST_F(AnalyticsEventSenderTest, WinningLevelFiveSendsItsMilestoneOnceAndLosingItSendsNone) {
  PlayLevel(5);
  Observer::Instance().CallOnLoseLevel();
  EXPECT_TRUE(Milestones().empty());
  PlayLevel(5);
  Observer::Instance().CallOnWinLevel();
  PlayLevel(5);
  Observer::Instance().CallOnWinLevel();
  // The tries are a loss, a win and a win: the loss adds no name, the first win adds one and the
  // second adds none, yet all three count as games.
  EXPECT_EQ(Milestones(), std::vector<std::string>{"5_level_reached"});
  EXPECT_EQ(Games(), 3);
  EXPECT_FALSE(world_.root().HasGameStarted);
}

TEST_F(AnalyticsEventSenderTest, ARestartReportsNothingAndTheNextStartIsANewGame) {
  PlayLevel(2);
  Observer::Instance().OnRestartScene.Raise();
  // A restart leaves the try open. The flag stays set, so the second start below is no new game;
  // only after the loss does the next start bring the count to 2.
  EXPECT_TRUE(world_.root().HasGameStarted);
  EXPECT_EQ(Games(), 1);
  Observer::Instance().OnStartGame.Raise();  // a second start without an end
  EXPECT_EQ(Games(), 1);
  Observer::Instance().CallOnLoseLevel();
  PlayLevel(2);
  EXPECT_EQ(Games(), 2);
}

TEST(AnalyticsEventSenderAlone, AScenesWithoutALevelManagerStartsLevelZeroAndCutsNoListenerShort) {
  PublisherWorld world;
  world.Start();
  world.test().AddScene("Bare", [](World& w) {
    engine::GameObject& services = w.CreateObject("Level");
    services.AddComponent<Observer>();
    services.AddComponent<AnalyticsEventSender>();
  });
  world.test().LoadScene("Bare");
  world.test().Step();
  bool later = false;
  // Added after the scene has run a step, so an exception escaping from an earlier listener would
  // leave `later` false.
  Observer::Instance().OnStartGame.Add([&] { later = true; });
  Observer::Instance().OnStartGame.Raise();
  EXPECT_TRUE(later);
  EXPECT_TRUE(world.root().HasGameStarted);
  EXPECT_EQ(world.root().currentLevel(), 0);
}

}  // namespace
}  // namespace game
