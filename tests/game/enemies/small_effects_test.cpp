/*
 * Checks small visual behaviours by stepping a simulated world and reading transforms, active
 * states and the log at chosen moments. The effects run in a fixture world that already holds an
 * observer hub and a delay handler. The ragdoll tests build their own world and a body with one
 * limb, whose fields must be set before its components wake. Objects that may be destroyed during
 * a test are watched through a Ref, which turns false once its target is gone.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "game/enemies/auto_destroy.h"
#include "game/enemies/deactivate_on_start.h"
#include "game/enemies/rotate.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"

namespace game {
namespace {

using engine::Ref;
using engine::testing::TestWorld;

class SmallEffectsTest : public ::testing::Test {
 protected:
  // The builder runs while the fixture is constructed, so both singletons exist before a test body
  // adds its effect.
  TestWorld test{[](engine::World& world) {
    world.CreateObject("Hub").AddComponent<Observer>();
    world.CreateObject("Delays").AddComponent<DelayHandler>();
  }};
};

// The schedule is one second of drift, then a 0.2 s shrink. At 2 units per second the object is at
// z 1.0 after 0.5 s, is part way through the shrink at 1.05 s and is gone at 1.3 s, past the end
// at 1.2 s.
TEST_F(SmallEffectsTest, AutoDestroyDriftsForwardThenShrinksAwayAfterASecond) {
  auto& effect = test.world().CreateObject("Smoke").AddComponent<AutoDestroy>();
  Ref<engine::GameObject> smoke = effect.gameObject();
  test.StepSeconds(0.5);
  EXPECT_NEAR(smoke->transform().position().z, 1.0f, 0.05f) << "2 units per second along its forward axis";
  test.StepSeconds(0.55);
  EXPECT_TRUE(smoke);
  EXPECT_LT(smoke->transform().localScale().x, 1.0f) << "shrinking";
  test.StepSeconds(0.25);
  EXPECT_FALSE(smoke) << "destroyed once the 0.2 s shrink is done";
}

// Enabling again at 0.5 s schedules a second shrink for 1.5 s, but the first still starts at 1.0 s
// and destroys the object at 1.2 s. The last second runs past the leftover call, whose failure
// would show as a logged exception.
TEST_F(SmallEffectsTest, AReEnabledAutoDestroyStillEndsOnItsFirstScheduleAndNothingBreaksAfter) {
  auto& effect = test.world().CreateObject("Smoke").AddComponent<AutoDestroy>();
  Ref<engine::GameObject> smoke = effect.gameObject();
  test.StepSeconds(0.5);
  smoke->SetActive(false);
  smoke->SetActive(true);  // a second shrink is scheduled; the first one still runs
  test.StepSeconds(0.8);
  EXPECT_FALSE(smoke);
  test.StepSeconds(1);  // the second call finds its target gone and does nothing
  EXPECT_EQ(test.log().Count(engine::LogLevel::Exception), 0);
}

TEST_F(SmallEffectsTest, DeactivateOnStartHidesWhenPlayStartsOnlyOnce) {
  auto& hint = test.world().CreateObject("Hint").AddComponent<DeactivateOnStart>();
  test.Step();
  Observer::Instance().OnStartGame.Raise();
  EXPECT_FALSE(hint.gameObject().activeSelf());
  // The start event has already been raised, so showing the object again must not hide it a second
  // time.
  hint.gameObject().SetActive(true);
  test.Step();
  EXPECT_TRUE(hint.gameObject().activeSelf()) << "shown again after play started, it stays";
}

// Half a second yields 50 degrees, a rate of 100 per second, and the tolerance of 2 leaves room
// for one frame more or less. Turning about the tilted own axis instead would change x and z too.
TEST_F(SmallEffectsTest, RotateSpinsAboutTheVerticalKeepingItsTilt) {
  auto& spinner = test.world().CreateObject("Rotor").AddComponent<Rotate>();
  spinner.transform().SetEulerAngles({20, 0, 0});
  test.StepSeconds(0.5);
  engine::Vec3 angles = spinner.transform().eulerAngles();
  EXPECT_NEAR(angles.x, 20, 0.1);
  EXPECT_NEAR(angles.y, 50, 2);
  EXPECT_NEAR(angles.z, 0, 0.1);
}

}  // namespace
}  // namespace game

#include "engine/animation/animator.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/ragdoll_character.h"

namespace game {
namespace {

// Plain pointers into the world, which owns the objects, so they are valid only as long as the
// test's world lives.
struct Ragdoll {
  RagdollCharacter* character;
  engine::Animator* animator;
  engine::Rigidbody* limb;
};

Ragdoll BuildRagdoll(engine::World& world, bool kinematicOnStart);

// Built as a template would build it: fields are set before the components wake.
Ragdoll MakeRagdoll(engine::World& world, bool kinematicOnStart) {
  Ragdoll made{};
  // The result leaves through the captured variable, and waking waits until the callback ends.
  // Without Construct the character could wake before kinematicOnStart and rbs are set.
  world.Construct([&] { made = BuildRagdoll(world, kinematicOnStart); });
  return made;
}

Ragdoll BuildRagdoll(engine::World& world, bool kinematicOnStart) {
  engine::GameObject& body = world.CreateObject("Civilian");
  body.transform().SetPosition({0, 2, 0});
  auto* animator = &body.AddComponent<engine::Animator>();
  // The arm sits at its parent's origin, so the limb starts at the body's height of 2.
  engine::GameObject& arm = world.CreateObject("Arm", &body.transform());
  auto* limb = &arm.AddComponent<engine::Rigidbody>();
  arm.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  auto* character = &body.AddComponent<RagdollCharacter>();
  character->kinematicOnStart = kinematicOnStart;
  character->rbs = {limb};
  return {character, animator, limb};
}

// The limb hangs at 2 while kinematic. Once released, under ordinary gravity of about 9.8, a 0.3 s
// fall covers roughly 0.44 units and ends near 3 units per second, clear of both limits.
TEST(RagdollCharacterTest, AFullRagdollStopsTheAnimationAndLetsTheLimbsFall) {
  TestWorld test;
  Ragdoll ragdoll = MakeRagdoll(test.world(), true);
  EXPECT_TRUE(ragdoll.limb->isKinematic()) << "animated until it goes limp";
  test.StepSeconds(0.3);
  EXPECT_NEAR(ragdoll.limb->transform().position().y, 2, 1e-4);
  ragdoll.character->ActivateFullRagdoll();
  EXPECT_FALSE(ragdoll.animator->enabled());
  test.StepSeconds(0.3);
  EXPECT_LT(ragdoll.limb->transform().position().y, 1.8f);
  EXPECT_GT(ragdoll.character->ragdollVelocity(), 0.5f);
}

TEST(RagdollCharacterTest, WithoutKinematicOnStartOnlyTheAnimationStops) {
  TestWorld test;
  Ragdoll ragdoll = MakeRagdoll(test.world(), false);
  // The limb is made kinematic by hand, so a release by ActivateFullRagdoll would show up in the
  // check.
  ragdoll.limb->SetIsKinematic(true);
  ragdoll.character->ActivateFullRagdoll();
  EXPECT_FALSE(ragdoll.animator->enabled());
  EXPECT_TRUE(ragdoll.limb->isKinematic()) << "the limbs stay as they were";
  ragdoll.character->DeactivateRagdoll();
  EXPECT_TRUE(ragdoll.animator->enabled());
}

}  // namespace
}  // namespace game
