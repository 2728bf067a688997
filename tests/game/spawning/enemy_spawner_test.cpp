// Spawners through the arena: the spawn point rule and its bias, filling up to the cap with attempts
// that still restart the timer, candidates off the mesh, period shrink on the creature's eats (floor,
// disabled spawners), the "Size" widening, the civilians' escape distance, the start spawner and the
// manager's choice.
#include "game/spawning/enemy_spawner.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/testing/test_world.h"
#include "game/creature/health.h"
#include "game/creature/tentacle_target.h"
#include "game/creature/tentacles_manager.h"
#include "game/enemies/enemy_runaway.h"
#include "game/framework/observer.h"
#include "game/scenes/enemy_arena.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/grabbable_target_template.h"
#include "game/shared/object_pooler.h"
#include "game/spawning/spawn_point.h"
#include "game/spawning/spawners_manager.h"
#include "game/spawning/start_spawner.h"

namespace game {
namespace {

using engine::Vec3;

// Soldiers that never move or shoot, civilians, melee fighters and plain grabbable crates.
ArenaSettings Arena(Vec3 ground = {80, 0, 80}) {
  ArenaSettings settings;
  settings.groundSize = ground;
  SoldierSettings still;
  still.name = "Statue";
  // Standing still matters to the checks that read positions after seconds of play, and a shot
  // distance of 0 keeps the soldiers from firing at the creature.
  still.speed = 0;
  still.shot.shotDistance = 0;
  GrabbableTargetTemplate::Settings crate;
  crate.name = "Crate";  // no agent: it stays exactly where it is put
  // The templates' names become the pool tags that the spawners ask for: "Statue", "Civilian",
  // "Melee" and "Crate".
  settings.pooled = {EnemyTemplates::Soldier(still), EnemyTemplates::Civilian({}), EnemyTemplates::Melee({}),
                     GrabbableTargetTemplate::Make(crate)};
  return settings;
}

// An arena with one spawner, already one frame old but with play not started. Tests may still
// change the spawner's fields before StartGame.
struct SpawnerScene {
  explicit SpawnerScene(ArenaSettings settings = Arena(), int sizeLevel = 0)
      : test([this, settings, sizeLevel](engine::World& world) {
          world.prefs().SetInt("Size", sizeLevel);
          arena = EnemyArena::Build(world, settings);
          spawner = &world.CreateObject("Spawner").AddComponent<EnemySpawner>();
          spawner->enemyPoolTag = "Statue";
          // With the creature at the origin, enemies appear about 10 away in x or 12 in z, moved
          // by up to 1. Attempts come every 0.5 s up to three enemies, and an eat takes 0.1 s off
          // the period, but not below 0.2 s.
          spawner->spawnDistanceX = 10;
          spawner->spawnDistanceZ = 12;
          spawner->randomOffset = 1;
          spawner->spawnPeriod = 0.5f;
          spawner->minPeriod = 0.2f;
          spawner->decreaseStep = 0.1f;
          spawner->maxEnemyCount = 3;
        }) {
    test.Step();
  }
  // The extra frame is the first frame of play, in which the spawner makes its first attempt.
  void StartGame() {
    Observer::Instance().OnStartGame.Raise();
    test.Step();
  }
  std::vector<TentacleTarget*> Living() { return Living(spawner->enemyPoolTag); }
  // Matches by object name, which for pooled objects is the pool tag.
  std::vector<TentacleTarget*> Living(const std::string& tag) {
    std::vector<TentacleTarget*> found;
    for (TentacleTarget* target : test.world().FindObjectsOfType<TentacleTarget>())
      if (target->gameObject().name() == tag) found.push_back(target);
    return found;
  }
  // arena and spawner must stay above test: the world's constructor runs the builder that fills
  // them, and members declared later would be initialised afterwards, setting spawner back to
  // null.
  EnemyArena arena;
  EnemySpawner* spawner = nullptr;
  engine::testing::TestWorld test;
};

// Each axis draws -1, 0 or 1, nine equal pairs. The pair (0, 0) would put an enemy on the creature
// and comes out as (1, 0) instead, so eight sides remain: 90000 draws give about 10000 each and
// 20000 for (1, 0).
TEST(SpawnPointTest, SidesComeOutOneNinthEachExceptTheDoubledPositiveX) {
  engine::Random random(7);
  std::map<std::pair<int, int>, int> counts;
  const int draws = 90000;
  for (int i = 0; i < draws; ++i) {
    SpawnPoint::Direction side = SpawnPoint::DrawDirection(random);
    ++counts[{side.a, side.b}];
  }
  EXPECT_EQ(counts.size(), 8u);
  EXPECT_EQ(counts.count({0, 0}), 0u);
  for (const auto& [side, count] : counts) {
    double expected = side == std::pair{1, 0} ? draws * 2.0 / 9 : draws / 9.0;
    EXPECT_NEAR(count, expected, expected * 0.05) << side.first << "," << side.second;
  }
  // A corner lies at both distances at once, jittered by at most the offset, on the ground.
  for (int i = 0; i < 100; ++i) {
    // Side (-1, 1) around x = 5, z = -2 with distances 10 and 20 gives x = -5 and z = 18, each
    // within 1.5. The centre's height of 3 is dropped for the ground's 0.
    Vec3 at = SpawnPoint::Place({-1, 1}, {5, 3, -2}, 10, 20, 1.5f, random);
    EXPECT_NEAR(at.x, 5 - 10, 1.5f);
    EXPECT_NEAR(at.z, -2 + 20, 1.5f);
    EXPECT_EQ(at.y, 0);
  }
}

TEST(EnemySpawnerTest, FillsTheLevelUpToItsCapAndAnEatFreesAPlace) {
  SpawnerScene scene;
  scene.test.StepSeconds(2);
  EXPECT_TRUE(scene.Living().empty()) << "idle until the try starts";
  scene.StartGame();
  EXPECT_EQ(scene.Living().size(), 1u) << "the first attempt on the first frame of play";
  // Two more attempts, 0.5 s apart, are enough to reach the cap of three; the rest of the 3 s
  // shows that it holds.
  scene.test.StepSeconds(3);
  ASSERT_EQ(scene.Living().size(), 3u);
  EXPECT_EQ(scene.spawner->SpawnedCount(), 3);
  for (TentacleTarget* target : scene.Living()) {
    Vec3 at = target->transform().position();
    // One axis at its distance is enough, because on a straight side the other axis holds only the
    // random offset. The extra 0.01 allows for small differences in placing.
    bool onRing = std::abs(std::abs(at.x) - 10) <= 1.01f || std::abs(std::abs(at.z) - 12) <= 1.01f;
    EXPECT_TRUE(onRing) << at.x << " " << at.z;
  }
  // Attempts at the cap place nothing but still restart the timer.
  for (int i = 0; i < 60; ++i) {
    scene.test.Step();
    // If an attempt at the cap left the timer running, the elapsed time would pass the period
    // within these frames.
    EXPECT_LE(scene.spawner->elapsedTime, scene.spawner->spawnPeriod + 0.02f);
  }
  EXPECT_EQ(scene.Living().size(), 3u);

  // Eaten: the target raises OnEat and goes; the next attempt fills the place.
  TentacleTarget* eaten = scene.Living()[0];
  // Raising OnEat is what takes the enemy off the spawner's count; switching the object off takes
  // it out of play, as a real eat would.
  eaten->OnEat.Raise();
  eaten->gameObject().SetActive(false);
  EXPECT_EQ(scene.spawner->SpawnedCount(), 2);
  // Just over one period, so one further attempt is due.
  scene.test.StepSeconds(0.55);
  EXPECT_EQ(scene.Living().size(), 3u);
}

TEST(EnemySpawnerTest, ACandidateOffTheMeshIsSkippedAndTheNextAttemptWaitsAFullPeriod) {
  // The ground ends 5 units from the creature; every candidate lies 10 or more away.
  SpawnerScene scene(Arena({10, 0, 10}));
  scene.StartGame();
  scene.test.StepSeconds(2);
  EXPECT_TRUE(scene.Living().empty());
  EXPECT_LE(scene.spawner->elapsedTime, scene.spawner->spawnPeriod + 0.02f);
}

// The event is the creature's own OnEat from its tentacles, not that of a target. Play isn't
// started, so the period shrinks without waiting for it: 1.0 - 0.3 = 0.7, while 0.3 - 0.5 stops at
// 0.2. A disabled spawner keeps its period.
TEST(EnemySpawnerTest, EatsShrinkThePeriodOfEnabledSpawnersDownToTheFloor) {
  struct Case {
    float period;
    float step;
    float floor;
    bool enabled;
    float after;
  };
  const Case cases[] = {
      {1.0f, 0.3f, 0.2f, true, 0.7f},
      {0.3f, 0.5f, 0.2f, true, 0.2f},  // a step past the floor lands exactly on it
      {1.0f, 0.3f, 0.2f, false, 1.0f},
  };
  for (const Case& c : cases) {
    SpawnerScene scene;
    scene.spawner->spawnPeriod = c.period;
    scene.spawner->decreaseStep = c.step;
    scene.spawner->minPeriod = c.floor;
    scene.spawner->SetEnabled(c.enabled);
    scene.arena.rig.tentacles->OnEat.Raise();
    EXPECT_FLOAT_EQ(scene.spawner->spawnPeriod, c.after);
  }
}

TEST(EnemySpawnerTest, AsTheCreatureEatsSpawnedEnemiesTheSpawnerShrinksItsPeriodAndRefills) {
  SpawnerScene scene;
  scene.spawner->enemyPoolTag = "Melee";
  scene.spawner->spawnDistanceX = 6;
  scene.spawner->spawnDistanceZ = 6;
  scene.spawner->maxEnemyCount = 2;
  scene.spawner->spawnPeriod = 1;
  scene.spawner->decreaseStep = 0.25f;
  scene.spawner->minPeriod = 0.5f;
  // Enough health for the creature to outlast the fighters while it eats.
  scene.arena.rig.health->SetHealth(1000);
  scene.StartGame();
  // Fighters walk up and the tentacles eat them; the spawner keeps two in play.
  ASSERT_TRUE(scene.test.StepUntil([&] { return scene.spawner->spawnPeriod == 0.5f; }, 20));
  EXPECT_GE(Observer::Instance().EatenCount(), 2);
  scene.test.StepSeconds(1.2);
  EXPECT_GE(scene.spawner->SpawnedCount(), 1);
  EXPECT_LE(scene.spawner->SpawnedCount(), 2);
}

// Level 0 leaves the rectangle alone. At level 4, x gains 0.1 and z gains 0.2, both times the
// multiplier, so 2.5 gives 10.25 and 12.5.
TEST(EnemySpawnerTest, PlayWidensTheRectangleByTheSizeLevelAndCiviliansEscapeBeyondIt) {
  struct Case {
    int level;
    float multiplier;
    float x;
    float z;
  };
  for (const Case& c : {Case{0, 1, 10, 12}, Case{4, 1, 10.1f, 12.2f}, Case{4, 2.5f, 10.25f, 12.5f}}) {
    SCOPED_TRACE(c.level);
    SpawnerScene scene(Arena(), c.level);
    scene.spawner->enemyPoolTag = "Civilian";
    scene.spawner->spawnDistanceMultiplier = c.multiplier;
    scene.StartGame();
    EXPECT_FLOAT_EQ(scene.spawner->spawnDistanceX, c.x);
    EXPECT_FLOAT_EQ(scene.spawner->spawnDistanceZ, c.z);
    ASSERT_EQ(scene.Living().size(), 1u);
    // The civilian's distance is read one frame after its spawn.
    scene.test.Step();
    auto* civilian = scene.Living()[0]->GetComponent<EnemyRunaway>();
    // Built on the widened z distance, so a civilian has to run past the line where it can appear
    // before it is gone: for the last case 12.5, plus the margin, plus 4.
    EXPECT_FLOAT_EQ(civilian->destroyDistance,
                    c.z + EnemySpawner::kEscapeMargin + static_cast<float>(c.level));
  }
}

TEST(StartSpawnerTest, PlacesItsCountAroundTheCreatureBeforePlayOnAGrowingRectangle) {
  // Level 4 makes the rectangle grow; the steps of 0.1 and 0.2 below belong to it.
  SpawnerScene scene(Arena(), 4);
  auto& starter = scene.test.world().CreateObject("StartSpawner").AddComponent<StartSpawner>();
  starter.enemyPoolTag = "Crate";
  starter.count = 5;
  // Without random offset the enemies lie exactly on the grown distances, which the loop below
  // needs.
  starter.randomOffset = 0;
  starter.spawnDistanceX = 8;
  starter.spawnDistanceZ = 10;
  scene.test.Step();
  ASSERT_EQ(scene.Living("Crate").size(), 5u) << "no cap, no mesh check, before the try";
  EXPECT_FLOAT_EQ(starter.spawnDistanceX, 8 + 5 * 0.1f);
  EXPECT_FLOAT_EQ(starter.spawnDistanceZ, 10 + 5 * 0.2f);
  // The i-th enemy used distances grown i times: each lies at one of them on some axis.
  for (size_t i = 0; i < 5; ++i) {
    Vec3 at = scene.Living("Crate")[i]->transform().position();
    // Growth comes before placing: the first enemy already uses 8.1 and 10.2, the fifth 8.5 and
    // 11. The tolerance of 0.001 is far below a step, so neighbouring distances can't be confused.
    // The check also needs the search to list enemies in the order they were placed.
    float grownX = 8 + static_cast<float>(i + 1) * 0.1f;
    float grownZ = 10 + static_cast<float>(i + 1) * 0.2f;
    bool placed = std::abs(std::abs(at.x) - grownX) < 1e-3f || std::abs(std::abs(at.z) - grownZ) < 1e-3f;
    EXPECT_TRUE(placed) << i << ": " << at.x << " " << at.z;
  }
  EXPECT_EQ(starter.spawnedEnemies.Count(), 5);
  scene.Living("Crate")[0]->OnEat.Raise();
  EXPECT_EQ(starter.spawnedEnemies.Count(), 4) << "an eaten one leaves the list";
}

// With two spawners listed, position 2 does not exist and only the first one runs.
TEST(SpawnersManagerTest, OnlyTheSpawnersAtPositionsZeroAndTwoRun) {
  struct Case {
    int listed;
    std::vector<bool> running;
  };
  for (const Case& c : {Case{4, {true, false, true, false}}, Case{2, {true, false}}}) {
    // Filled by the builder while the world is constructed, in the same order as the manager's
    // list, so index i means the same spawner in both.
    std::vector<EnemySpawner*> spawners;
    engine::testing::TestWorld test([&](engine::World& world) {
      EnemyArena::Build(world, Arena());
      auto& manager = world.CreateObject("SpawnersManager").AddComponent<SpawnersManager>();
      for (int i = 0; i < c.listed; ++i) {
        auto& spawner = world.CreateObject("Spawner").AddComponent<EnemySpawner>();
        spawner.enemyPoolTag = "Statue";
        spawners.push_back(&spawner);
        manager.spawners.push_back({spawner, 0});
      }
    });
    // The manager has made its choice by the end of the first frame, before play starts.
    test.Step();
    for (size_t i = 0; i < spawners.size(); ++i)
      EXPECT_EQ(spawners[i]->enabled(), c.running[i]) << i;
  }
}

}  // namespace
}  // namespace game
