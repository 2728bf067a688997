// The awaited attack steps (a soldier's and a car's shot 0.3 s after the attack, a melee blow 0.4 s after
// the strike) run on the real clock, outside any scene: they must be dropped when their enemy was
// destroyed meanwhile (a scene load) or has left play and come back (a pooled enemy reused).
#include <gtest/gtest.h>

#include "enemy_scene.h"
#include "engine/log/log.h"
#include "game/enemies/enemy_car.h"

namespace game {
namespace {

using engine::Vec3;
using testing::EnemyScene;

struct Kind {
  const char* name;
  engine::Template source;
  float distance;  // where it stands still and attacks
};

std::vector<Kind> Kinds() {
  SoldierSettings soldier;
  soldier.speed = 0;
  soldier.shot.attackPeriod = 0.5f;
  CarSettings car;
  car.speed = 0;
  car.shot.attackPeriod = 0.5f;
  MeleeSettings melee;
  melee.speed = 0;
  melee.attackPeriod = 0.5f;
  return {{"soldier", EnemyTemplates::Soldier(soldier), 5},
          {"car", EnemyTemplates::Car(car), 5},
          {"melee", EnemyTemplates::Melee(melee), 1.2f}};
}

/// Places the enemy and steps until an attack step of its has just been put on the real clock (the
/// enemy's are the only timers of the scene while the creature lives).
engine::GameObject& AttackPending(EnemyScene& scene, const Kind& kind) {
  scene.StartGame();
  engine::GameObject& enemy = scene.Place(kind.source, {0, 0, kind.distance}, false);
  engine::TimerQueue& timers = scene.world().timers();
  EXPECT_TRUE(scene.test.StepUntil([&] { return timers.pending() == 0; }, 2)) << "an earlier step is done";
  EXPECT_TRUE(scene.test.StepUntil([&] { return timers.pending() > 0; }, 2)) << "attacked";
  EXPECT_GT(scene.health().CurrentHealth(), 0);
  return enemy;
}

TEST(AwaitedAttackTest, AScheduledShotOrBlowIsDroppedWhenASceneLoadDestroyedItsEnemy) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    EnemyScene scene;
    scene.test.AddScene("Next", [](engine::World& world) { EnemyArena::Build(world, {}); });
    AttackPending(scene, kind);
    scene.world().LoadScene("Next");
    scene.test.Step();
    ASSERT_EQ(scene.world().activeScene().name(), "Next");
    scene.test.StepSeconds(0.6);
    EXPECT_EQ(scene.world().timers().pending(), 0u) << "the step came due and was dropped";
    EXPECT_EQ(scene.world().FindObjectOfType<Health>()->CurrentHealth(), 3)
        << "nothing reached the new creature";
    EXPECT_EQ(scene.test.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(scene.test.log().Count(engine::LogLevel::Exception), 0);
  }
}

TEST(AwaitedAttackTest, AScheduledShotOrBlowIsDroppedWhenItsEnemyLeftPlayAndCameBack) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    EnemyScene scene;
    engine::GameObject& enemy = AttackPending(scene, kind);
    int health = scene.health().CurrentHealth();
    // As a pool hands an enemy out again: deactivated, then activated for a new stay.
    enemy.SetActive(false);
    enemy.SetActive(true);
    enemy.transform().SetPosition({0, 0, 30});
    scene.test.StepSeconds(0.45);
    EXPECT_EQ(scene.BulletsInFlight(), 0);
    EXPECT_EQ(scene.health().CurrentHealth(), health);
  }
}

}  // namespace
}  // namespace game
