// Melee fighters and armed cars through the arena: the strike on contact and its blow 0.4 s later, the
// rules for contacts and grabs; the car's first shot, its turret, and its shots while its cabin is held.
#include <gtest/gtest.h>

#include "enemy_scene.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_animator_params.h"
#include "game/enemies/enemy_car.h"
#include "game/enemies/enemy_melee.h"

namespace game {
namespace {

using engine::Vec3;
using testing::EnemyScene;

// Lets a melee fighter or a car come up to the creature by itself, then times its attacks through
// the animator's triggers, the bullets and the creature's health. Each fixture owns its own scene,
// so health starts at 3 in every case and each hit takes one. The melee tests first wait for a
// strike and count the blow's delay from that frame. The car tests wait for the range or grab its
// parts directly and then watch for shots and hits.
struct MeleeFixture {
  // Without `launch` the fighter is placed before the game has started, and the test calls
  // StartGame itself. The 8 units to walk make the contact come from the fighter's own movement.
  explicit MeleeFixture(bool launch = true, float attackPeriod = 1) {
    if (launch) scene.StartGame();
    MeleeSettings look;
    look.attackPeriod = attackPeriod;
    fighter = &scene.Place(EnemyTemplates::Melee(look), {0, 0, 8}, false).GetComponent<EnemyMelee>()[0];
    animator = fighter->GetComponent<engine::Animator>();
  }
  /// Steps until the fighter strikes (its "Attack" trigger is consumed); false if it did not within
  /// `seconds`.
  bool StepUntilStrike(double seconds) {
    return scene.test.StepUntil(
        [&] {
          for (int32_t fired : animator->firedTriggers())
            if (fired == EnemyAnimatorParams::Attack) return true;
          return false;
        },
        seconds);
  }
  // The scene owns the objects; the two pointers below only look into it and are valid as long as
  // the fixture lives.
  EnemyScene scene;
  EnemyMelee* fighter = nullptr;
  engine::Animator* animator = nullptr;
};

TEST(MeleeTest, OnContactTheFighterStrikesOnTheNextFrameAndTheBlowLands0_4sLaterEveryPeriod) {
  MeleeFixture f;
  ASSERT_TRUE(f.StepUntilStrike(5)) << "walks up and strikes";
  EXPECT_EQ(f.fighter->playerHealth.get(), &f.scene.health());
  EXPECT_EQ(f.scene.health().CurrentHealth(), 3);
  // The checks at 0.35 s and 0.45 s enclose the blow at 0.4 s with a margin of a few frames on
  // either side.
  f.scene.test.StepSeconds(0.35);
  EXPECT_EQ(f.scene.health().CurrentHealth(), 3) << "not yet";
  f.scene.test.StepSeconds(0.1);
  EXPECT_EQ(f.scene.health().CurrentHealth(), 2);
  // Had the first trigger still been listed, this would return at once and the health check 0.45 s
  // later, only 0.9 s after the first strike, would still find 2. The drop to 1 therefore proves a
  // second strike.
  ASSERT_TRUE(f.StepUntilStrike(1.1)) << "the next strike a period later";
  f.scene.test.StepSeconds(0.45);
  EXPECT_EQ(f.scene.health().CurrentHealth(), 1);
}

TEST(MeleeTest, ABlowStruckBeforeTheCreatureLeftMissesButOneStruckBeforeAGrabLands) {
  struct Case {
    const char* name;
    bool leave;  // else: grabbed
    int health;
  };
  for (const Case& c : {Case{"creature leaves", true, 3}, Case{"fighter grabbed", false, 2}}) {
    SCOPED_TRACE(c.name);
    MeleeFixture f;
    ASSERT_TRUE(f.StepUntilStrike(5));
    if (c.leave) {
      f.scene.player().SetPosition(f.scene.player().position() + Vec3(-20, 0, 0));
    } else {
      f.fighter->tentacleTarget->Grab();
    }
    // The blow is still pending after 0.1 s, while the physics has had time to notice that the
    // contact ended.
    f.scene.test.StepSeconds(0.1);
    EXPECT_EQ(f.fighter->isAttacking, !c.leave) << "contact changes count only until the grab";
    // At 0.5 s in all the blow at 0.4 s is decided, and the next strike at 1 s has not come, so 2
    // means exactly one hit.
    f.scene.test.StepSeconds(0.4);
    EXPECT_EQ(f.scene.health().CurrentHealth(), c.health);
  }
}

TEST(MeleeTest, BeforeTheTryTheFighterWalksUpButNeverStrikes) {
  MeleeFixture f(false);
  f.scene.test.StepSeconds(4);
  EXPECT_TRUE(f.fighter->isAttacking) << "in contact";
  EXPECT_EQ(f.scene.health().CurrentHealth(), 3);
  f.scene.StartGame();
  // The limit is a little over one attack period of 1 s, so the strike may come at once or only
  // when the running period ends.
  EXPECT_TRUE(f.StepUntilStrike(1.1));
}

struct CarFixture {
  CarFixture() {
    scene.StartGame();
    CarSettings look;
    look.shot.attackPeriod = 1;
    look.shot.shotDistance = 9;
    car = scene.Place(EnemyTemplates::Car(look), {0, 0, 20}, false).GetComponent<EnemyCar>();
    // Keeps the cabin from being offered for grabbing while the car drives up. A direct call to
    // Grab still takes effect, which the second car test relies on.
    car->tentacleTargetCabin->SetInOrderToGrab(false);
  }
  EnemyScene scene;
  EnemyCar* car = nullptr;
};

TEST(CarTest, TheCarDrivesUpAimsItsTurretAndFiresItsFirstShot0_3sAfterComingInRange) {
  CarFixture f;
  // Taken before the approach, so that a higher count on the frame the car comes in range shows
  // that the delayed shot has been scheduled.
  size_t pending = f.scene.world().timers().pending();
  ASSERT_TRUE(f.scene.test.StepUntil([&] { return f.car->IsAttacking(); }, 8));
  EXPECT_GT(f.scene.world().timers().pending(), pending) << "the first attack on the first frame in range";
  EXPECT_EQ(f.scene.Bullets().size(), 0u);
  f.scene.test.StepSeconds(0.32);
  EXPECT_EQ(f.scene.BulletsInFlight(), 1);
  Vec3 aim = f.car->weaponTransform->forward();
  Vec3 toward = engine::math::NormalizedOrZero(f.scene.player().position() - f.car->transform().position());
  // A dot product of 0.98 allows about 11 degrees between the turret's direction and the line from
  // the car's root to the creature.
  EXPECT_GT(glm::dot(aim, toward), 0.98f) << "the turret faces the creature";
  ASSERT_TRUE(f.scene.test.StepUntil([&] { return f.scene.health().CurrentHealth() == 2; }, 2));
  EXPECT_EQ(f.scene.arena.rig.health->CurrentHealth(), 2);
}

TEST(CarTest, TheCabinStopsTheCarWhileItFiresOnAndThePlatformOnlyReportsTheDeath) {
  CarFixture f;
  std::vector<EnemyType> deaths;
  f.scene.hub().OnEnemyDeath.Add([&](EnemyType type) { deaths.push_back(type); });
  engine::NavMeshAgent& wheels = *f.car->agent->Agent();

  f.car->tentacleTargetPlatform->Grab();
  EXPECT_EQ(deaths, std::vector<EnemyType>{EnemyType::Car});
  Vec3 before = f.car->transform().position();
  f.scene.test.StepSeconds(0.5);
  EXPECT_GT(engine::math::Distance(before, f.car->transform().position()), 1.0f) << "still driving";

  f.car->tentacleTargetCabin->Grab();
  EXPECT_FALSE(wheels.enabled());
  EXPECT_FALSE(f.car->GetComponent<engine::Rigidbody>()->isKinematic()) << "the body falls free";
  EXPECT_EQ(deaths.size(), 1u) << "the cabin reports no death";
  // Held where it was grabbed; the creature comes into range (in front, in line with the turret's
  // platform) and the car fires all the same.
  f.car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // 5 units ahead is well within the shot distance of 9, and the stopped car no longer has to
  // drive to get there.
  f.scene.player().SetPosition(f.car->transform().position() + f.car->transform().forward() * 5.0f);
  int before_hits = f.scene.health().CurrentHealth();
  ASSERT_TRUE(f.scene.test.StepUntil([&] { return f.scene.health().CurrentHealth() < before_hits; }, 2));
  // One hit could be a single last shot. A second within 1.5 s, at a period of 1 s, needs the
  // firing to go on.
  ASSERT_TRUE(f.scene.test.StepUntil([&] { return f.scene.health().CurrentHealth() < before_hits - 1; }, 1.5))
      << "and keeps firing";
}

}  // namespace
}  // namespace game
