/*
 * Plays whole levels in a test world, from the launch scene through won and lost tries to the
 * order in which levels follow each other. GameWorld registers the scenes for a given content, and
 * helper functions build variants of the shipped content with hand-placed enemies. Tries are
 * either played by the built-in player, which ticks before each step of the world, or driven by
 * raising the Observer's events directly. Stored values such as the level index or the coins have
 * to be set before the scene that reads them is loaded.
 */
#include "game/scenes/level_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/autoplay/built_in_player.h"
#include "game/content/game_content.h"
#include "game/creature/health.h"
#include "game/economy/player_wallet.h"
#include "game/enemies/helicopter_enemy.h"
#include "game/framework/observer.h"
#include "game/framework/start_on_click.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"
#include "shipped_content.h"

namespace game {
namespace {

using engine::testing::TestWorld;

using testing::ShippedContent;

// The game's scenes from its content, in a test world.
class GameWorld {
 public:
  explicit GameWorld(std::shared_ptr<const GameContent> content = ShippedContent())
      : content_(std::move(content)) {
    // Uses the member, because the parameter has already been moved from.
    GameScenes::Register(test.world().scenes(), content_);
  }

  TestWorld test;

  const std::string& Scene() { return test.world().activeScene().name(); }
  Observer& Hub() { return Observer::Instance(); }
  void PressStart() {
    auto starts = test.world().FindObjectsOfType<StartOnClick>();
    ASSERT_EQ(starts.size(), 1u);
    engine::UiDriver(test.world()).Tap(*starts[0]->GetComponent<engine::Button>());
    test.Step(2);
    ASSERT_TRUE(Hub().IsGameLaunched);
  }

 private:
  std::shared_ptr<const GameContent> content_;
};

TEST(LevelScenes, TheLaunchSceneOpensTheStoredLevel) {
  GameWorld game;
  // Indexes count from 0, so 2 stands for the third level of the queue. It is stored before the
  // launch scene loads, as that scene picks the level.
  game.test.prefs().SetInt("CurrentLevelIndex", 2);
  game.test.LoadScene(std::string(LaunchScene::kName));
  game.test.Step(2);
  EXPECT_EQ(game.Scene(), ShippedContent()->queue->levels[2].sceneName);
}

// The built-in player plays until its first try ends, for at most `seconds` of 60 frames each.
std::optional<TryReport> PlayOneTry(GameWorld& game, int seconds) {
  // The player and its callback live only inside this function, so the callback can safely refer
  // to the local report. Setting the report also ends the loop; if the frames run out first (120
  // seconds are 7200 frames), the result is empty.
  BuiltInPlayer player;
  std::optional<TryReport> report;
  player.onTryEnded = [&](const TryReport& r) { report = r; };
  for (int frame = 0; frame < 60 * seconds && !report; ++frame) {
    player.Tick(game.test.world());
    game.test.Step();
  }
  return report;
}

TEST(LevelScenes, TheBuiltInPlayerWinsAWholeTry) {
  GameWorld game;
  game.test.LoadScene(std::string(LaunchScene::kName));
  std::optional<TryReport> report = PlayOneTry(game, 120);
  ASSERT_TRUE(report) << "no try ended within two minutes";
  EXPECT_TRUE(report->won);
  EXPECT_EQ(report->sceneName, "Park_01");
  // The eaten count must equal the quota exactly: the try ends on the eat that fills it.
  EXPECT_EQ(report->eaten, report->quota);
  EXPECT_EQ(report->coins, report->eaten) << "one coin per eaten civilian";
  EXPECT_GT(report->healthLeft, 0);
}

// Adds the first shipped level under another name, with only the enemies placed by hand (and their pools),
// queued last; returns it for changes.
LevelContent& AddPlacedLevel(GameContent& content, const std::string& name,
                             std::vector<PlacedEnemyContent> placed) {
  // Starts from a full copy of the first level, so whatever is not overwritten below, such as the
  // creature and the quota, stays as shipped.
  LevelContent level = content.levels[0];
  level.sceneName = name;
  level.pools.clear();
  // Each kind gets one pool however often it is placed: three soldiers give the single pool
  // "Soldier". This has to run before placed is moved into the level.
  for (const PlacedEnemyContent& enemy : placed) {
    if (std::find(level.pools.begin(), level.pools.end(), enemy.kind) == level.pools.end())
      level.pools.push_back(enemy.kind);
  }
  level.startSpawners.clear();
  level.enemySpawners.clear();
  level.placed = std::move(placed);
  content.levels.push_back(std::move(level));
  // The queue is replaced by an extended copy, because the old one is still shared with the
  // content this was copied from.
  auto queue = std::make_shared<LevelsQueue>(*content.queue);
  queue->levels.push_back({name, true});
  content.queue = queue;
  // The reference points into the levels vector, so it must be used before another level is added.
  return content.levels.back();
}

// A level where three soldiers stand around a creature with one hit point.
std::shared_ptr<const GameContent> AmbushContent() {
  auto content = std::make_shared<GameContent>(*ShippedContent());
  AddPlacedLevel(*content, "Ambush",
                 {{"Soldier", {5, 0, 0}, 0}, {"Soldier", {-5, 0, 0}, 0}, {"Soldier", {0, 0, 5}, 0}})
      .creature.health = 1;
  return content;
}

TEST(LevelScenes, ATryLostAmongSoldiersEndsSevenTenthsOfASecondAfterTheDeathAndARetryKeepsTheCoins) {
  GameWorld game(AmbushContent());
  // Stored before the scene loads, so the wallet starts with 9 and the check after the retry has a
  // known amount to find.
  game.test.prefs().SetInt("CoinAmount", 9);
  game.test.LoadScene("Ambush");
  game.test.Step();
  game.PressStart();
  // -1 means "not yet", as the test clock's times are not negative.
  double diedAt = -1, lostAt = -1;
  Health& health = *game.test.world().FindObjectOfType<Health>();
  health.OnDeath.Add([&] { diedAt = game.test.clock().Now(); });
  game.Hub().OnLoseLevel.Add([&] { lostAt = game.test.clock().Now(); });
  ASSERT_TRUE(game.test.StepUntil([&] { return lostAt >= 0; }, 30));
  ASSERT_GE(diedAt, 0);
  // Events can fire only on whole frames, so the measured delay may be off by up to one frame of
  // 1/60 second.
  EXPECT_NEAR(lostAt - diedAt, 0.7, 1.0 / 60 + 1e-6);
  EXPECT_EQ(game.Hub().EnemyKiller, "Shooting");

  game.Hub().OnRestartScene.Raise();
  game.test.Step();
  EXPECT_EQ(game.Scene(), "Ambush");
  EXPECT_FALSE(game.Hub().IsGameLaunched) << "a fresh try";
  EXPECT_EQ(game.Hub().EatenCount(), 0);
  EXPECT_EQ(Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"), 9);
}

// A level with one civilian to eat who barely moves (as one cornered at the edge of the ground), at `at`.
std::shared_ptr<const GameContent> StillTargetContent(engine::Vec3 at) {
  auto content = std::make_shared<GameContent>(*ShippedContent());
  EnemyKindContent still = content->enemyKinds.front();
  // Both names are set, the kind's and its civilian's, so that the level's pool and placement find
  // the new kind under "Still".
  still.name = still.civilian.name = "Still";
  still.type = EnemyKindContent::Type::Civilian;
  still.civilian.speed = 0.01f;
  content->enemyKinds.push_back(still);
  // A quota of 1 makes eating this one civilian enough to win.
  AddPlacedLevel(*content, "Still", {{"Still", at, 0}}).enemyCountToWin = 1;
  return content;
}

// Right beside the creature, or behind it, the tentacles curl past a target: the player has to move.
TEST(LevelScenes, TheBuiltInPlayerTakesATargetThatStandsBesideOrBehindTheCreature) {
  const engine::Vec3 places[] = {
      {0, 0, 0.8f}, {0.8f, 0, 0}, {-0.7f, 0, 0.7f}, {-1.1f, 0, -1.1f}, {0, 0, -2.2f}};
  // Each place gets its own world, so a win at one cannot help the next; the trace adds the place
  // to any failure message.
  for (engine::Vec3 at : places) {
    SCOPED_TRACE(::testing::Message() << "target at " << at.x << ", " << at.z);
    GameWorld game(StillTargetContent(at));
    game.test.LoadScene("Still");
    game.test.Step();
    std::optional<TryReport> report = PlayOneTry(game, 30);
    ASSERT_TRUE(report) << "no try ended within half a minute";
    EXPECT_TRUE(report->won);
  }
}

// A level with one helicopter coming for a creature that survives its paratroopers.
std::shared_ptr<const GameContent> HelipadContent() {
  auto content = std::make_shared<GameContent>(*ShippedContent());
  AddPlacedLevel(*content, "Helipad", {{"Helicopter", {0, 0, 14}, 0}}).creature.health = 1000;
  return content;
}

TEST(LevelScenes, TheBuiltInPlayerTapsAHelicopterDown) {
  GameWorld game(HelipadContent());
  game.test.LoadScene("Helipad");
  game.test.Step();
  auto helicopters = game.test.world().FindObjectsOfType<HelicopterEnemy>();
  ASSERT_EQ(helicopters.size(), 1u);
  // The game object is kept to watch it being switched off, which is how the loop learns that the
  // helicopter is down.
  engine::GameObject& helicopter = helicopters[0]->gameObject();
  BuiltInPlayer player;
  bool paused = false;
  for (int frame = 0; frame < 60 * 60 && helicopter.activeSelf(); ++frame) {
    player.Tick(game.test.world());
    game.test.Step();
    // Remembers any pause seen along the way, because the game must be running again by the end.
    paused = paused || game.Hub().IsGamePaused;
  }
  EXPECT_TRUE(paused) << "the encounter pauses the game";
  EXPECT_FALSE(helicopter.activeSelf()) << "the taps destroy the helicopter";
  EXPECT_FALSE(game.Hub().IsGamePaused) << "and the game goes on";
}

// Moves on by raising the load event instead of playing. The opening level counts as the first, so
// asking for 11 levels raises the event 10 times and returns 11 names.
std::vector<std::string> PlayThrough(GameWorld& game, int levels) {
  game.test.LoadScene(std::string(LaunchScene::kName));
  game.test.Step();
  std::vector<std::string> order{game.Scene()};
  for (int i = 1; i < levels; ++i) {
    game.Hub().OnLoadNextScene.Raise();
    game.test.Step();
    order.push_back(game.Scene());
  }
  return order;
}

TEST(LevelScenes, TheQueuePlaysInOrderOnceThenAtRandom) {
  GameWorld game;
  const auto& queue = ShippedContent()->queue->levels;
  // With a queue of 8, entries 0 to 7 must follow the queue and the 30 from entry 8 on are the
  // random ones.
  std::vector<std::string> order = PlayThrough(game, static_cast<int>(queue.size()) + 30);
  for (size_t i = 0; i < queue.size(); ++i)
    EXPECT_EQ(order[i], queue[i].sceneName) << i;
  std::set<std::string> later;
  // The first comparison is between the first random level and the last one of the ordered pass,
  // so the change of mode is covered too.
  for (size_t i = queue.size(); i < order.size(); ++i) {
    EXPECT_NE(order[i], order[i - 1]) << "never the level just played";
    later.insert(order[i]);
  }
  EXPECT_GE(later.size(), 4u) << "the random choice spreads over the queue";
}

TEST(LevelScenes, AfterTheFirstPassTheLinearOrderSkipsTheLevelsThatDoNotRepeat) {
  auto linear = std::make_shared<GameContent>(*ShippedContent());
  linear->scenesLoadType = ScenesLoadType::Linear;
  GameWorld game(linear);
  const auto& queue = linear->queue->levels;
  std::vector<std::string> order = PlayThrough(game, static_cast<int>(queue.size()) + 3);
  // With 8 levels, order[8] is the first after a full pass. It must be queue[2], since queue[0]
  // and queue[1] are not repeatable, and order[9] must be queue[3].
  EXPECT_EQ(order[queue.size()], queue[2].sceneName) << "the first two levels teach and are not repeated";
  EXPECT_EQ(order[queue.size() + 1], queue[3].sceneName);
  EXPECT_EQ(game.test.prefs().GetInt("IsLevelCirclePassed"), 1);
}

}  // namespace
}  // namespace game
