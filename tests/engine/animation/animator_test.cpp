/*
 * Steps a small world frame by frame and checks how an Animator handles parameters, triggers and
 * its state clock. A parameter can be reached by name or by hash, and both lead to the same value.
 * A trigger set during Update stays readable through LateUpdate, is then consumed within the same
 * frame and is listed in firedTriggers until the next frame; Play consumes pending triggers
 * without firing them. Warnings are counted in the test world's log, so misuse is checked through
 * the log as well as through the values.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the given steps inside the frame, where game components set and read parameters.
class FrameHook : public Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;

 protected:
  void Update() override {
    // Calling an empty std::function throws std::bad_function_call, so the check lets a test set
    // just one of the two hooks.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The four parameters are declared before the test body runs, because using an undeclared one
  // logs a warning and would upset the counts.
  AnimatorTest() : object(test.world().CreateObject("Soldier")), animator(object.AddComponent<Animator>()) {
    animator.AddParameter("Moving", AnimatorParameterType::Bool);
    animator.AddParameter("Speed", AnimatorParameterType::Float);
    animator.AddParameter("Ammo", AnimatorParameterType::Int);
    animator.AddParameter("Attack", AnimatorParameterType::Trigger);
  }

  // The member order matters: the world is built first, then the object made in it, then the
  // animator added to that object.
  TestWorld test;
  GameObject& object;
  Animator& animator;
  const int32_t attack = Animator::StringToHash("Attack");
};

TEST_F(AnimatorTest, ValuesSetByNameReadBackByHashAndTheOtherWayRound) {
  EXPECT_EQ(Animator::StringToHash("Speed"), AnimatorHash("Speed"));
  EXPECT_FALSE(animator.GetBool("Moving")) << "declared parameters start false / 0";
  EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);

  animator.SetBool("Moving", true);
  // Written by hash and read by name below, while Moving and Ammo go the other way.
  animator.SetFloat(Animator::StringToHash("Speed"), 3.5f);
  animator.SetInteger("Ammo", 7);
  EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Moving")));
  EXPECT_EQ(animator.GetFloat("Speed"), 3.5f);
  EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Ammo")), 7);

  animator.SetBool("Moving", false);
  EXPECT_FALSE(animator.GetBool("Moving"));
  EXPECT_EQ(test.log().Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOncePerParameterAndChangeNothing) {
  animator.SetBool("OnLadder", true);
  animator.SetBool("OnLadder", false);
  EXPECT_FALSE(animator.GetBool("OnLadder"));
  animator.SetFloat(Animator::StringToHash("Shooting"), 1);  // by hash: no name to show
  animator.SetBool("Speed", true);                           // declared as a float
  animator.SetBool("Speed", true);
  EXPECT_EQ(animator.GetFloat("Speed"), 0.0f) << "a mistyped write leaves the value alone";

  // OnLadder is used three times, Shooting once and Speed wrongly twice, but repeats are silent: 1
  // + 1 + 1 = 3.
  EXPECT_EQ(test.log().Count(LogLevel::Warning), 3);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "'Soldier' has no parameter 'OnLadder'"), 1);
  EXPECT_EQ(
      test.log().CountContaining(
          LogLevel::Warning, "no parameter with hash " + std::to_string(Animator::StringToHash("Shooting"))),
      1);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "parameter 'Speed' is a float, not a bool"), 1);

  // This comes after the warnings were counted, so the message it logs cannot change that total of
  // 3.
  animator.AddParameter("Speed", AnimatorParameterType::Bool);
  EXPECT_TRUE(test.log().Contains("'Speed' is declared twice on 'Soldier'; kept the first (float)"));
}

TEST_F(AnimatorTest, TriggerSetDuringUpdateIsSeenThroughLateUpdateThenFiresOnceAndIsConsumed) {
  auto& hook = object.AddComponent<FrameHook>();
  std::vector<bool> seenInLateUpdate;
  // Both hooks capture locals by reference, so frames may be stepped only while the test body
  // runs.
  hook.onUpdate = [&] {
    // The second step is the frame with count 2, so LateUpdate records false for the first frame
    // and true for the second.
    if (test.world().time().frameCount() == 2) animator.SetTrigger("Attack");
  };
  hook.onLateUpdate = [&] { seenInLateUpdate.push_back(animator.GetTrigger(attack)); };

  test.Step(2);
  EXPECT_THAT(seenInLateUpdate, ElementsAre(false, true));
  EXPECT_FALSE(animator.GetTrigger(attack)) << "consumed before the frame was drawn";
  EXPECT_THAT(animator.firedTriggers(), ElementsAre(attack));
  // Frame 3 sets nothing, so this step shows that neither the trigger nor its firing carries over.
  test.Step();
  EXPECT_THAT(seenInLateUpdate, ElementsAre(false, true, false));
  EXPECT_THAT(animator.firedTriggers(), IsEmpty()) << "it fires for one frame only";
}

TEST_F(AnimatorTest, ResetTriggerTakesBackATriggerBeforeItFires) {
  animator.SetTrigger(attack);
  // Set by hash and taken back by name: both must reach the same pending trigger, before a step
  // gets the chance to fire it.
  animator.ResetTrigger("Attack");
  test.Step();
  EXPECT_THAT(animator.firedTriggers(), IsEmpty());
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsTriggerAndStateTimeUntilEnabledAgain) {
  animator.Play("Run");
  test.Step(6);
  float timeBefore = animator.stateTime();
  animator.SetEnabled(false);
  animator.SetTrigger(attack);
  test.Step(10);
  EXPECT_TRUE(animator.GetTrigger(attack));
  // Exact equality is right here, because a disabled animator's clock is not advanced at all, not
  // even by zero-length rounding.
  EXPECT_EQ(animator.stateTime(), timeBefore);

  animator.SetEnabled(true);
  test.Step();
  EXPECT_THAT(animator.firedTriggers(), ElementsAre(attack));
  EXPECT_GT(animator.stateTime(), timeBefore);
}

TEST_F(AnimatorTest, PlaySwitchesStateFromItsStartConsumesTriggersAndStateTimeIsScaled) {
  // Until the first Play there is no current state, and its hash reads 0.
  EXPECT_EQ(animator.currentStateHash(), 0);
  animator.Play("Idle");
  test.Step(30);
  // Thirty frames of 1/60 s make 0.5 s, summed in floating point, hence the tolerance.
  EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);

  animator.SetTrigger(attack);
  int32_t popup = Animator::StringToHash("FinishStarPopup");
  animator.Play(popup);
  EXPECT_EQ(animator.currentStateHash(), popup);
  // No step has run since Play, so the 0.5 s gathered by Idle must be gone already.
  EXPECT_EQ(animator.stateTime(), 0.0f);
  EXPECT_FALSE(animator.GetTrigger(attack));

  test.world().time().SetTimeScale(0.5f);
  test.Step(30);
  // Thirty frames at half speed: 0.5 s of real time times 0.5 gives 0.25 s of state time.
  EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-4f);
  EXPECT_THAT(animator.firedTriggers(), IsEmpty()) << "a trigger consumed by Play never fires";

  animator.Play(popup);
  EXPECT_EQ(animator.stateTime(), 0.0f) << "playing the same state again restarts it";
  // Idle once and the popup twice: a restart of the current state counts as a play too.
  EXPECT_EQ(animator.playCount(), 3);
}

}  // namespace
}  // namespace engine::testing
