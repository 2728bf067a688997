// Soldiers through the arena: the walk up, the stop in range, pooled bullets that cost one hit point each,
// the held fire up close, the exact range tests, the flight ownership of the bullet's scheduled calls, and
// the heavy soldier's armour and second gun.
#include <gtest/gtest.h>

#include "enemy_scene.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "game/creature/multiple_tentacle_target.h"
#include "game/enemies/bullet.h"
#include "game/enemies/enemy_shooting.h"
#include "game/enemies/weapon_recoil.h"

namespace game {
namespace {

using engine::Vec3;
using testing::EnemyScene;

TEST(ShooterTest, ASoldierWalksUpStopsInRangeAndItsPooledBulletsCostOneHitPointEach) {
  ArenaSettings settings;
  settings.creature.health = 10;
  EnemyScene scene(settings);
  scene.StartGame();
  SoldierSettings look;
  // Attacks one second apart leave room to check the stand, the recoil and the hit before the next
  // shot goes off.
  look.shot.attackPeriod = 1;
  engine::GameObject& soldier = scene.Place(EnemyTemplates::Soldier(look), {0, 0, 15});
  auto& shooter = *soldier.GetComponent<EnemyShooting>();
  int shots = 0;
  shooter.OnShot.Add([&shots] { ++shots; });

  // The walk from 15 units away ends just below the 6 unit range, which the two bounds that follow
  // pin down.
  ASSERT_TRUE(scene.test.StepUntil([&] { return shooter.IsAttacking(); }, 8)) << "walks up";
  float stoppedAt = scene.Distance(soldier.transform(), scene.player());
  EXPECT_LT(stoppedAt, 6.0f);
  EXPECT_GT(stoppedAt, 5.0f) << "stops as soon as it is in range";
  scene.test.StepSeconds(0.5);
  EXPECT_NEAR(scene.Distance(soldier.transform(), scene.player()), stoppedAt, 0.3f) << "and stands";
  EXPECT_EQ(shots, 0) << "the first attack needs a full period in range";

  ASSERT_TRUE(scene.test.StepUntil([&] { return shots == 1; }, 2));
  EXPECT_EQ(scene.BulletsInFlight(), 1);
  auto* recoil = soldier.GetComponentInChildren<WeaponRecoil>();
  ASSERT_NE(recoil, nullptr);
  // The recoil is looked at a few frames after the shot, while the gun is still displaced. By the
  // time the bullet lands it has already returned, as the check after the hit shows.
  scene.test.Step(4);
  EXPECT_LT(recoil->transform().localPosition().z, -0.05f) << "the gun kicks back";
  ASSERT_TRUE(scene.test.StepUntil([&] { return scene.health().CurrentHealth() == 9; }, 2))
      << "one point per hit";
  EXPECT_EQ(scene.BulletsInFlight(), 0) << "the hit bullet is back in the pool";
  EXPECT_NEAR(recoil->transform().localPosition().z, 0.0f, 1e-4f) << "and the gun back home";

  // BulletsInFlight drops to 0 after a hit while Bullets still holds the pooled one, so a size of
  // 1 after two shots proves reuse, not a second spawn.
  ASSERT_TRUE(scene.test.StepUntil([&] { return scene.health().CurrentHealth() == 8; }, 3));
  EXPECT_EQ(scene.Bullets().size(), 1u) << "the second shot reused the first bullet";
  EXPECT_EQ(shots, 2);
}

// At 2.5 units the soldier is within attack range but closer than the 3 unit stop distance. Three
// seconds at a 0.5 s period give several attacks a chance to fire, so zero shots and zero bullets
// mean the shot itself is withheld. IsAttacking stays true throughout.
TEST(ShooterTest, InsideStopShotDistanceTheSoldierKeepsItsRhythmButNeverFires) {
  EnemyScene scene;
  scene.StartGame();
  SoldierSettings look;
  look.shot.attackPeriod = 0.5f;
  look.speed = 0;
  engine::GameObject& soldier = scene.Place(EnemyTemplates::Soldier(look), {0, 0, 2.5f}, false);
  auto& shooter = *soldier.GetComponent<EnemyShooting>();
  int shots = 0;
  shooter.OnShot.Add([&shots] { ++shots; });
  scene.test.StepSeconds(3);
  EXPECT_TRUE(shooter.IsAttacking());
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(scene.Bullets().size(), 0u);
  EXPECT_EQ(scene.health().CurrentHealth(), 3);
}

// Attacking needs distance < 6 and firing needs distance >= 3, so each limit is tried exactly and
// 0.01 inside it. At 6.0 nothing happens, while at 3.0 the shot still goes off.
TEST(ShooterTest, RangeTestsAreStrict) {
  struct Case {
    float distance;
    bool attacking;
    bool fires;
  };
  const Case cases[] = {
      {6.0f, false, false},  // at shotDistance: out of range
      {5.99f, true, true},
      {3.0f, true, true},  // at stopShotDistance: the shot is fired
      {2.99f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // A fresh scene for each case keeps timers, bullets and damage of one distance from leaking
    // into the next.
    EnemyScene scene;
    scene.StartGame();
    SoldierSettings look;
    look.shot.attackPeriod = 0.2f;
    look.speed = 0;
    engine::GameObject& soldier = scene.Place(EnemyTemplates::Soldier(look), {0, 0, 0}, false);
    auto& shooter = *soldier.GetComponent<EnemyShooting>();
    int shots = 0;
    shooter.OnShot.Add([&shots] { ++shots; });
    // Exactly level with the soldier, wherever the mesh put it.
    Vec3 at = soldier.transform().position();
    // The player is moved instead of the soldier, along x alone, so the whole separation is
    // c.distance and no height difference adds to it.
    scene.player().SetPosition({at.x - c.distance, at.y, at.z});
    // One second covers several 0.2 s periods, so a missing shot is a refusal and not merely a
    // late one.
    scene.test.StepSeconds(1);
    EXPECT_EQ(shooter.IsAttacking(), c.attacking);
    EXPECT_EQ(shots > 0, c.fires);
  }
}

TEST(ShooterTest, AnAttackWhoseSoldierIsGrabbedBeforeTheShotFiresNothing) {
  EnemyScene scene;
  scene.StartGame();
  SoldierSettings look;
  look.shot.attackPeriod = 0.5f;
  look.speed = 0;
  engine::GameObject& soldier = scene.Place(EnemyTemplates::Soldier(look), {0, 0, 5}, false);
  auto& shooter = *soldier.GetComponent<EnemyShooting>();
  int shots = 0;
  shooter.OnShot.Add([&shots] { ++shots; });
  // Starting an attack schedules its shot as a timer, so a rise in the pending count marks the gap
  // between attack and shot. The grab has to land in that gap for the test to mean anything.
  size_t before = scene.world().timers().pending();
  ASSERT_TRUE(scene.test.StepUntil([&] { return scene.world().timers().pending() > before; }, 2))
      << "attacked";
  shooter.tentacleTarget->Grab();
  // Half a second is enough for the scheduled shot to come due, and it must then find its soldier
  // grabbed and do nothing.
  scene.test.StepSeconds(0.5);
  EXPECT_EQ(shots, 0);
  EXPECT_FALSE(shooter.agent->Agent()->enabled()) << "the grab stops it for good";
}

// One pooled bullet makes three flights. Each flight schedules a trail call at 0.1 s and a
// lifetime end, and a call left over from an earlier flight must not touch a later one.
TEST(ShooterTest, ABulletsScheduledCallsBelongToTheFlightThatScheduledThem) {
  EnemyScene scene;
  scene.StartGame();
  Vec3 creature = scene.player().position() + Vec3(0, 0.8f, 0);
  Vec3 farAway = creature + Vec3(30, 0, 30);
  // Spawned on the creature, the bullet hits within 0.05 s. Spawned 30 units off in x and z, it
  // meets nothing.
  auto fly = [&](Vec3 at) {
    engine::GameObject* made =
        scene.arena.services.pooler->SpawnObject("Bullet", at, engine::math::Identity());
    Bullet* bullet = made->GetComponent<Bullet>();
    bullet->Init(0, Vec3(0), EnemyType::Shooting);
    return bullet;
  };
  // Flight 1 hits at once and goes back to the pool...
  Bullet* bullet = fly(creature);
  ASSERT_TRUE(scene.test.StepUntil([&] { return !bullet->gameObject().activeSelf(); }, 0.05));
  EXPECT_EQ(scene.health().CurrentHealth(), 2);
  // ...flight 2 takes the same bullet before flight 1's trail call comes due.
  ASSERT_EQ(fly(farAway), bullet) << "the pool reuses it";
  // Flight 2 is 0.07 s old here, short of its own 0.1 s, so a visible trail could come only from
  // flight 1's call. Another 0.05 s brings it to 0.12 s and its own trail appears.
  scene.test.StepSeconds(0.07);
  EXPECT_FALSE(bullet->trail->activeSelf()) << "flight 1's trail call did nothing";
  scene.test.StepSeconds(0.05);
  EXPECT_TRUE(bullet->trail->activeSelf()) << "flight 2's trail shows 0.1 s in";
  bullet->transform().SetPosition(creature);
  ASSERT_TRUE(scene.test.StepUntil([&] { return !bullet->gameObject().activeSelf(); }, 0.05));
  EXPECT_FALSE(bullet->trail->activeSelf()) << "a hit hides the trail";

  // Flight 3 outlives the lifetimes of flights 1 and 2 and ends on its own.
  scene.test.StepSeconds(2);
  ASSERT_EQ(fly(farAway), bullet);
  // Flight 2 began about 5.4 s ago by now and flight 1 earlier still. The lifetime is at most 5.1
  // s, as the next step shows, so both old ends have come due while flight 3 is only 3.3 s old.
  scene.test.StepSeconds(3.3);
  EXPECT_TRUE(bullet->gameObject().activeSelf()) << "the old lifetimes did nothing";
  scene.test.StepSeconds(1.8);
  EXPECT_FALSE(bullet->gameObject().activeSelf()) << "flight 3's own lifetime ended it";
  // Health went from 3 to 2 with flight 1 and to 1 with flight 2. Flight 3 timed out without a
  // hit.
  EXPECT_EQ(scene.health().CurrentHealth(), 1);
}

// The parts can be grabbed in a fixed order: gun, armour, then the soldier itself. InOrderToGrab
// on the soldier stays false until both parts are gone.
TEST(ShooterTest, TheHeavySoldierLosesGunThenArmourAndFightsOnWithTheSecondGun) {
  EnemyScene scene;
  scene.StartGame();
  SoldierSettings look = HeavySoldierSettings();
  look.speed = 0;
  // The two periods are far apart so that the shot count reveals which gun's timer is running.
  look.shot.attackPeriod = 0.5f;
  look.secondaryWeaponShotPeriod = 2;
  engine::GameObject& heavy = scene.Place(EnemyTemplates::HeavySoldier(look), {0, 0, 5}, false);
  auto& shooter = *heavy.GetComponent<EnemyShooting>();
  EXPECT_EQ(shooter.EnemyType(), EnemyType::ShootingHeavy);
  auto& parts = *heavy.GetComponent<MultipleTentacleTarget>();
  TentacleTarget* gun = parts.CurrentTarget();
  ASSERT_EQ(gun, heavy.transform().Find("WeaponPivot/Gun")->gameObject().GetComponent<TentacleTarget>());
  EXPECT_FALSE(shooter.tentacleTarget->InOrderToGrab());
  int shots = 0;
  shooter.OnShot.Add([&shots] { ++shots; });

  gun->Grab();
  gun->gameObject().SetActive(false);  // eaten
  EXPECT_TRUE(heavy.transform().Find("WeaponPivot/SecondGun")->gameObject().activeSelf());
  EXPECT_EQ(shooter.shotPosition.get(),
            heavy.transform().Find("WeaponPivot/SecondGun/SecondGunModel/SecondGunMuzzle"));
  // At the first gun's 0.5 s period shots would have come well before 1.9 s. With the 2 s period
  // the first is due shortly after 2 s, so 2.4 s in total gives exactly one.
  scene.test.StepSeconds(1.9);
  EXPECT_EQ(shots, 0) << "the swap restarted the timer with the slower period";
  scene.test.StepSeconds(0.5);
  EXPECT_EQ(shots, 1);

  TentacleTarget* armour = parts.CurrentTarget();
  ASSERT_NE(armour, gun);
  armour->Grab();
  // Losing the armour switches off its renderer, so the check reads the component and not the
  // object's active state.
  EXPECT_FALSE(heavy.transform()
                   .Find("ArmorMesh")
                   ->gameObject()
                   .GetComponent<engine::SkinnedMeshRenderer>()
                   ->enabled());
  EXPECT_EQ(parts.CurrentTarget(), shooter.tentacleTarget.get()) << "the soldier itself comes last";
  EXPECT_TRUE(shooter.tentacleTarget->InOrderToGrab());
}

}  // namespace
}  // namespace game
