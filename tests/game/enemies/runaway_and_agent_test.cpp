// Civilians and the movement wrapper through the arena: idle before the try, fleeing, the exact escape
// rule with the "Size" bonus, the flee point rules, the grab contract; the agent's stop, speed and moving
// rules.
#include <gtest/gtest.h>

#include "enemy_scene.h"
#include "engine/animation/animator.h"
#include "engine/prefs/prefs_store.h"
#include "game/creature/end_bone.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacle.h"
#include "game/enemies/enemy_animator_params.h"
#include "game/enemies/enemy_runaway.h"

namespace game {
namespace {

using engine::Vec3;
using testing::EnemyScene;

// Places civilians at chosen distances and follows them until they flee, escape or are grabbed,
// then uses the same civilians as carriers to test the EnemyAgent they move with. Nothing flees
// before StartGame, so tests set up preferences, positions and listeners first, or leave the game
// unstarted to steer the agent alone. An escape and a grab are told apart by what they raise: an
// escape fires OnEat and deactivates the object, while a grab reports a death to the hub.
CivilianSettings Civilian(float speed = 3.5f, float destroyDistance = 25) {
  CivilianSettings look;
  look.speed = speed;
  look.destroyDistance = destroyDistance;
  return look;
}

TEST(RunawayTest, ACivilianWaitsForTheTryThenFleesAndEscapesWithoutCountingAsEaten) {
  EnemyScene scene;
  auto& civilian =
      *scene.Place(EnemyTemplates::Civilian(Civilian(4, 12)), {0, 0, 6}).GetComponent<EnemyRunaway>();
  int escapes = 0;
  // An escape raises OnEat too, so that event alone does not mean eaten; the hub's death event and
  // its eaten count tell the difference.
  civilian.tentacleTarget->OnEat.Add([&escapes] { ++escapes; });
  int deaths = 0;
  scene.hub().OnEnemyDeath.Add([&deaths](EnemyType) { ++deaths; });
  Vec3 start = civilian.transform().position();
  scene.test.StepSeconds(1);
  EXPECT_LT(engine::math::Distance(start, civilian.transform().position()), 0.01f) << "idle before the try";
  EXPECT_FALSE(civilian.Animator()->GetBool(EnemyAnimatorParams::Moving));
  EXPECT_EQ(civilian.Animator()->GetFloat(EnemyAnimatorParams::Speed), 0);

  scene.StartGame();
  // At speed 4 half a second gives at most 2 units, so the check below asks for only part of that
  // and leaves room for the start.
  scene.test.StepSeconds(0.5);
  EXPECT_GT(scene.Distance(civilian.transform(), scene.player()), 6.5f) << "runs away";
  EXPECT_TRUE(civilian.Animator()->GetBool(EnemyAnimatorParams::Moving));
  EXPECT_FLOAT_EQ(civilian.Animator()->GetFloat(EnemyAnimatorParams::Speed), 4);
  EXPECT_EQ(civilian.movementTarget->parent(), nullptr) << "the flee point no longer moves with it";

  // From 6 units out to the escape distance of 12 takes about 1.5 s at speed 4, well within the
  // limit.
  ASSERT_TRUE(scene.test.StepUntil([&] { return !civilian.gameObject().activeSelf(); }, 5)) << "escapes";
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(scene.hub().EatenCount(), 0);
}

TEST(RunawayTest, TheEscapeIsStrictlyBeyondTheDistancePlusTheSizeLevel) {
  struct Case {
    int sizeLevel;
    float distance;
    bool escapes;
  };
  // The limit is 10 plus the level: 10 at level 0 and 12 at level 2. Standing exactly on it is no
  // escape, 0.05 beyond it is.
  const Case cases[] = {{0, 10, false}, {0, 10.05f, true}, {2, 12, false}, {2, 12.05f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Size " << c.sizeLevel << " at " << c.distance);
    EnemyScene scene;
    scene.test.prefs().SetInt("Size", c.sizeLevel);
    // A speed of 0 keeps the civilian in place, so the distance set below is the one the rule
    // sees.
    auto& civilian =
        *scene.Place(EnemyTemplates::Civilian(Civilian(0, 10)), {0, 0, 0}).GetComponent<EnemyRunaway>();
    // The position is read back after placing and the creature put at the same height, so the
    // whole distance lies along x.
    Vec3 at = civilian.transform().position();
    scene.player().SetPosition({at.x - c.distance, at.y, at.z});
    // Started only once the creature is in place, so that no earlier distance can trigger the
    // escape.
    scene.StartGame();
    scene.test.Step(2);
    EXPECT_EQ(!civilian.gameObject().activeSelf(), c.escapes);
  }
}

TEST(RunawayTest, FleePoints) {
  struct Case {
    bool chaotic;
    Vec3 civilian;
    Vec3 creature;
    Vec3 point;
  };
  // With a distance of 5, the first row goes from (3, 0, 4) along (0.6, 0, 0.8) to (6, 0, 8). In
  // the last row the direction (-3, 4, 0) has length 5, giving (-3, 4, 0) again, and the height is
  // then dropped. Normalised over x and z alone it would give (-5, 0, 0).
  const Case cases[] = {
      {false, {3, 0, 4}, {0, 0, 0}, {6, 0, 8}},    // straight away, d = 5
      {false, {2, 1, 2}, {2, 1, 2}, {2, 1, 2}},    // on top of each other: its own place
      {true, {10, 0, 10}, {10, 0, 5}, {0, 0, 5}},  // about the origin, away from the creature
      {true, {1, 3, 1}, {1, 3, 1}, {0, 0, 0}},     // zero direction: the origin
      {true, {0, 4, 0}, {3, 0, 0}, {-3, 0, 0}},    // normalised over all three axes
  };
  EnemyScene scene;
  auto& civilian =
      *scene.Place(EnemyTemplates::Civilian(Civilian()), {0, 0, 10}).GetComponent<EnemyRunaway>();
  civilian.runawayDistance = 5;
  for (const Case& c : cases) {
    civilian.chaoticMovement = c.chaotic;
    // FleePoint works from the two positions passed in, so no frame is stepped and neither the
    // civilian nor the creature has to stand there.
    Vec3 point = civilian.FleePoint(c.civilian, c.creature);
    EXPECT_NEAR(glm::length(point - c.point), 0, 1e-4f) << c.point.x << " " << c.point.y << " " << c.point.z;
  }
}

TEST(RunawayTest, AGrabbedCivilianStopsForGoodReportsItsDeathAndNeverEscapes) {
  EnemyScene scene;
  scene.StartGame();
  auto& civilian = *scene.Place(EnemyTemplates::Civilian(Civilian(3.5f, 8)), {0, 0, 6}, false)
                        .GetComponent<EnemyRunaway>();
  std::vector<EnemyType> deaths;
  scene.hub().OnEnemyDeath.Add([&](EnemyType type) { deaths.push_back(type); });
  // The checks that follow run without a frame in between: the grab reaction does its work inside
  // this call.
  civilian.tentacleTarget->Grab();
  EXPECT_EQ(deaths, std::vector<EnemyType>{EnemyType::Runaway});
  EXPECT_FALSE(civilian.agent->Agent()->enabled());
  EXPECT_EQ(civilian.agent->target.get(), nullptr);
  EXPECT_FALSE(civilian.Animator()->enabled()) << "limp as a ragdoll";
  // Carried far off by the tentacle, it still has not escaped.
  civilian.transform().SetPosition({0, 0, 30});
  // At z = 30 it is far beyond its escape distance of 8, so only the grab can explain that it
  // stays active.
  scene.test.StepSeconds(0.5);
  EXPECT_TRUE(civilian.gameObject().activeSelf());
}

// Made between two frames right under a resting tip, the civilian is touched in the next physics step:
// its Start (which subscribes its grab reaction) must come first.
TEST(RunawayTest, ACivilianMadeUnderARestingTentacleTipReactsToItsGrab) {
  EnemyScene scene;
  scene.StartGame();
  std::vector<EnemyType> deaths;
  scene.hub().OnEnemyDeath.Add([&](EnemyType type) { deaths.push_back(type); });
  Tentacle* tentacle = scene.arena.rig.skinChanger->CurrentSkin().tentacles.at(0).get();
  Vec3 tip = tentacle->endBone->transform().position();
  // Only x and z come from the tip; the civilian stands on the ground below it. No frame runs
  // between this call and the wait for the grab.
  engine::GameObject& made =
      EnemyTemplates::Civilian(Civilian()).Instantiate({tip.x, 0, tip.z}, engine::math::Identity());
  auto& civilian = *made.GetComponent<EnemyRunaway>();

  ASSERT_TRUE(scene.test.StepUntil([&] { return civilian.tentacleTarget->Grabbed(); }, 1));
  EXPECT_EQ(tentacle->CurrentEnemyTarget(), civilian.tentacleTarget.get());
  // The report comes from the civilian's own grab reaction. Had the touch come before it
  // subscribed, the target would be grabbed but this list would be empty.
  EXPECT_EQ(deaths, std::vector<EnemyType>{EnemyType::Runaway});
  EXPECT_FALSE(civilian.agent->Agent()->enabled()) << "it stopped for good";
}

// The game is never started here, so the civilian's own flight stays idle and the test alone sets
// the targets.
TEST(EnemyAgentTest, StopMoveKeepsOrDisablesTheAgentAndATargetResumesAtOnce) {
  EnemyScene scene;
  auto& walker = *scene.Place(EnemyTemplates::Civilian(Civilian(3)), {0, 0, 10}).GetComponent<EnemyAgent>();
  engine::NavMeshAgent& navAgent = *walker.Agent();
  // Starting full lets the first target be acted on at once instead of one repath period later.
  EXPECT_FLOAT_EQ(walker.elapsedTime, walker.repathPeriod) << "the accumulator starts full";
  walker.SetTarget(&scene.player());
  scene.test.StepSeconds(0.3);
  EXPECT_TRUE(walker.IsMoving());

  walker.StopMove(false);
  scene.test.Step();
  EXPECT_FALSE(walker.IsMoving());
  EXPECT_TRUE(navAgent.enabled());
  Vec3 stood = walker.transform().position();
  scene.test.StepSeconds(0.3);
  EXPECT_LT(engine::math::Distance(stood, walker.transform().position()), 0.01f);

  // One frame is enough to clear the stop, so a new target after StopMove must not wait for the
  // repath period.
  walker.SetTarget(&scene.player());
  scene.test.Step();
  EXPECT_FALSE(navAgent.isStopped()) << "re-issued on the next frame";
  scene.test.StepSeconds(0.3);
  EXPECT_TRUE(walker.IsMoving());

  walker.StopMove(true);
  EXPECT_FALSE(navAgent.enabled());
  EXPECT_FALSE(walker.IsMoving());
  // Gives the walker's updates time to run with the agent disabled, so that a call made by mistake
  // would show up in the log.
  scene.test.StepSeconds(0.3);
  EXPECT_EQ(scene.test.log().CountContaining("SetDestination"), 0) << "nothing is asked of a disabled agent";
}

TEST(EnemyAgentTest, StopMoveOffTheMeshOnlyForgetsTheTarget) {
  EnemyScene scene;
  auto& walker =
      *scene.Place(EnemyTemplates::Civilian(Civilian(3)), {200, 0, 200}).GetComponent<EnemyAgent>();
  // The case means something only off the mesh, so the test ends here if the far position turns
  // out to be on it.
  ASSERT_FALSE(walker.Agent()->isOnNavMesh());
  walker.SetTarget(&scene.player());
  walker.StopMove(false);
  EXPECT_EQ(walker.target.get(), nullptr);
  // The stop is not passed on to an agent off the mesh: it is neither stopped nor disabled, though
  // the target is gone.
  EXPECT_FALSE(walker.Agent()->isStopped());
  EXPECT_TRUE(walker.Agent()->enabled());
}

TEST(EnemyAgentTest, SpeedWritesChangeOnlyAPositiveSpeedAndNeverTheAgent) {
  struct Case {
    float authored;
    float written;
    float read;
  };
  // An authored speed of 0 ignores the write of 5, while 3 accepts both 5 and 0. The old speed
  // decides, not the written one.
  for (const Case& c : {Case{0, 5, 0}, Case{3, 5, 5}, Case{3, 0, 0}}) {
    EnemyScene scene;
    auto& walker =
        *scene.Place(EnemyTemplates::Civilian(Civilian(c.authored)), {0, 0, 10}).GetComponent<EnemyAgent>();
    walker.SetSpeed(c.written);
    EXPECT_FLOAT_EQ(walker.Speed(), c.read);
    // The wrapper keeps its own speed value: after writing 5 over 3 it reads 5, while the
    // navigation agent still has 3.
    EXPECT_FLOAT_EQ(walker.Agent()->speed(), c.authored) << "the agent keeps its start speed";
  }
}

}  // namespace
}  // namespace game
