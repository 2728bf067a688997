// Movement, head and eye turning, the follow camera and the idle bob, over the real rig with the joystick
// set directly.
#include <gtest/gtest.h>

#include "creature_scene.h"
#include "engine/ui/joystick.h"
#include "game/creature/camera_movement.h"
#include "game/creature/player_movement.h"

namespace game {
namespace {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using testing::CreatureScene;

// In degrees. It compares whole rotations, so a tilt or roll counts as well as the heading. The
// direction must not be zero, which is why the row with the stick at rest does not use it.
float AngleTo(const engine::Transform& part, Vec3 direction) {
  return engine::math::Angle(part.rotation(), engine::math::LookRotation(direction));
}

class MovementTest : public ::testing::Test {
 protected:
  CreatureScene scene;
  engine::Transform& root() { return scene.rig.root->transform(); }
  engine::Transform& head() { return *scene.skin().HeadTransform(); }
  engine::Transform& ring() { return *scene.skin().TentaclesTransform(); }
  engine::Transform& eye() { return *scene.skin().Eyes().front(); }
  // The override stays in force until the next one, so one push drives the creature for as many
  // frames as a test steps.
  void Push(Vec2 stick) { scene.rig.joystick->SetDirectionOverride(stick); }
};

TEST_F(MovementTest, AnyDeflectionMovesAtFullSpeedButOnlyPast01DoesTheCreatureTurn) {
  struct Case {
    Vec2 stick;
    Vec3 heading;
    bool turns;
  };
  // Stick y becomes world z. The deflections 0.05, about 0.71 and 1 all cover the same 5 units in
  // a second, so the stick gives a direction and not a speed; 0.05 lies under the turning
  // threshold of 0.1.
  const Case cases[] = {
      {{0.05f, 0}, {1, 0, 0}, false},
      {{0.5f, 0.5f}, glm::normalize(Vec3(1, 0, 1)), true},
      {{0, -1}, {0, 0, -1}, true},
      {{0, 0}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick.x << ", " << c.stick.y);
    root().SetPosition(Vec3(0));
    // The creature is shared by the rows and keeps the facing of the row before, so "does not
    // turn" is measured from here and not from its first pose.
    Quat headBefore = head().rotation();
    Quat ringBefore = ring().rotation();
    Quat eyeBefore = eye().rotation();
    Push(c.stick);
    scene.test.Step(60);
    EXPECT_NEAR(glm::length(root().position() - c.heading * 5.0f), 0, 0.01f) << "5 units in one second";
    if (c.turns) {
      EXPECT_LT(AngleTo(head(), c.heading), 1);
      EXPECT_LT(AngleTo(ring(), c.heading), 1);
      EXPECT_LT(AngleTo(eye(), -c.heading), 1) << "the eyes look back";
    } else {
      // Exact equality, as even a slight drift would be a turn.
      EXPECT_EQ(head().rotation(), headBefore);
      EXPECT_EQ(ring().rotation(), ringBefore);
      EXPECT_EQ(eye().rotation(), eyeBefore);
    }
  }
}

TEST_F(MovementTest, TheHeadTurnsFasterThanTheRingByTheirRateFactors) {
  Push({1, 0});
  scene.test.Step(6);
  // Fraction per frame: rate x frame time; the head's rate (10) is twice the ring's (5).
  EXPECT_LT(AngleTo(head(), {1, 0, 0}), AngleTo(ring(), {1, 0, 0}));
  // With 1/6 of the angle closed per frame by the head and 1/12 by the ring, six frames leave
  // about 0.33 and 0.59 of it. The ring being well short of its goal shows that the comparison
  // above was made in mid-turn, not between two finished ones.
  EXPECT_GT(AngleTo(ring(), {1, 0, 0}), 10);
}

TEST_F(MovementTest, WhilePausedTheCreatureNeitherMovesNorTurnsButItsEyesDo) {
  scene.hub().IsGamePaused = true;
  Quat headBefore = head().rotation();
  Push({0, 1});
  scene.test.Step(30);
  EXPECT_EQ(root().position(), Vec3(0));
  EXPECT_EQ(head().rotation(), headBefore);
  // The stick points along +z, and the eyes settle the opposite way.
  EXPECT_LT(AngleTo(eye(), {0, 0, -1}), 1);
}

TEST_F(MovementTest, TheIdleBobMovesTheSkinBetweenItsLimitsAndRestartsEndlessly) {
  scene.rig.movement->idleMovementLimits = {0.1f, 0.3f};
  engine::Transform& body = scene.skin().transform();
  scene.rig.movement->IdleAnimation();
  // Halfway through each 0.7 s step: up from 0 toward 0.1, then on to 0.3, then from the start again.
  const float expected[] = {0.05f, 0.2f, 0.05f, 0.2f};
  // Half a step first, then whole steps, so the samples fall at 0.35, 1.05, 1.75 and 2.45 s, each
  // in the middle of a move. The third is 0.35 s into the second round, which starts again from 0
  // and not from 0.3.
  scene.test.StepSeconds(0.35);
  for (float y : expected) {
    EXPECT_NEAR(body.localPosition().y, y, 1e-3);
    scene.test.StepSeconds(0.7);
  }
}

TEST(CameraMovementTest, TheSpringStepMatchesTheCriticallyDampedFormulaAndNeverOvershoots) {
  Vec3 velocity(0);
  // omega = 2 / 0.3, x = omega / 60, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
  Vec3 first = CameraMovement::SmoothDamp(Vec3(0), Vec3(10, 0, 0), velocity, 0.3f, 1.0f / 60);
  // Here x = 0.111 and k is about 0.895. The position is 10 - (10 + 10x) * k, about 0.056, and the
  // velocity is omega * 10x * k, about 6.63. The velocity goes in by reference and has to be
  // carried from one call to the next.
  EXPECT_NEAR(first.x, 0.05602f, 1e-4);
  EXPECT_NEAR(velocity.x, 6.6294f, 1e-3);

  Vec3 at(0);
  velocity = Vec3(0);
  float last = 0;
  for (int frame = 0; frame < 180; ++frame) {
    at = CameraMovement::SmoothDamp(at, Vec3(10, 0, 0), velocity, 0.3f, 1.0f / 60);
    // Never backwards and never past the goal, on each of 180 frames. Three seconds is ten times
    // the smoothing time, enough to arrive.
    ASSERT_GE(at.x, last);
    ASSERT_LE(at.x, 10);
    last = at.x;
  }
  EXPECT_NEAR(at.x, 10, 1e-3);

  // A step long enough to pass the goal stops on it, at rest.
  velocity = Vec3(50, 0, 0);
  // Without the stop the same formula would land near 12.48: k is about 0.513, and 10 + (-0.1 +
  // 4.93) * 0.513 overshoots by almost 2.5. The velocity has to be cleared too, or the next step
  // would carry on past the goal.
  Vec3 stopped = CameraMovement::SmoothDamp(Vec3(9.9f, 0, 0), Vec3(10, 0, 0), velocity, 0.3f, 0.1f);
  EXPECT_EQ(stopped, Vec3(10, 0, 0));
  EXPECT_EQ(velocity, Vec3(0));
}

TEST(CameraMovementTest, TheCameraTrailsTheCreatureAndItsOffsetGrowsAndResets) {
  CreatureScene scene;
  CameraMovement& camera = *scene.rig.cameraMovement;
  engine::Transform& view = camera.transform();
  // A copy, as the camera's own offset is changed below.
  Vec3 start = camera.offset;
  EXPECT_EQ(camera.StartOffset(), start);

  scene.rig.root->transform().SetPosition({4, 0, 0});
  scene.test.Step();
  EXPECT_LT(view.position().x, 1) << "a damped lag, not a jump";
  scene.test.StepSeconds(3);
  EXPECT_NEAR(glm::length(view.position() - (Vec3(4, 0, 0) + start)), 0, 1e-3);

  camera.IncreaseOffset(1);
  EXPECT_NEAR(glm::length(camera.offset - (start + Vec3(0, 1, -0.83f))), 0, 1e-5);
  // A second increase, so that the reset has to return to the starting offset and not merely undo
  // the last change.
  camera.IncreaseOffset(0.1f);
  camera.ResetOffset();
  EXPECT_EQ(camera.offset, start);
}

TEST(FramerateLockTest, TheGameRunsAt60FramesPerSecond) {
  // This runs after the rig is built and before the scene's first frame. A lock applied during the
  // build would be overwritten by the 30, so it has to take effect later.
  CreatureScene scene({}, [](engine::World& world) { world.time().SetTargetFrameRate(30); });
  EXPECT_EQ(scene.world().time().targetFrameRate(), 60);
}

}  // namespace
}  // namespace game
