/*
 * Tweens the position, rotation and scale of transforms, and any value behind a getter and a
 * setter, and compares them frame by frame with EaseValue at the time played. A table sends the
 * transform properties through one shared test; the others deal with rotation paths, punches,
 * jumps, snapping, delays, loops and overlapping tweens. A tween reads its start value at its
 * first update, so a test may still move things between making it and the first Step. Sixty steps
 * are one second, so a 0.5 s tween ends on step 30.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/tween/tween_shapes.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

// One property to tween. The test calls setUp, then start, and follows the value through read;
// from and to are given in the space that read reports, world or local.
struct PropertyCase {
  const char* name;
  std::function<void(Transform&)> setUp;
  std::function<Tween(Transform&)> start;  // 0.5 s, to `to`
  std::function<Vec3(const Transform&)> read;
  // What read gives after setUp. The test does not apply it, so the two have to agree.
  Vec3 from;
  Vec3 to;
  // Local values land exactly on the end; world values and rotations within the rounding of the
  // conversion through the parent.
  bool exact = true;
};

const PropertyCase kPropertyCases[] = {
    {"Move",
     [](Transform& t) {
       t.SetPosition({1, 2, 3});
     },
     [](Transform& t) {
       return Tweens::Move(t, {4, -2, 7}, 0.5f);
     },
     [](const Transform& t) { return t.position(); },
     {1, 2, 3},
     {4, -2, 7},
     false},
    {"MoveY keeps the other axes",
     [](Transform& t) {
       // All three axes differ from zero, so a tween that reset x or z would be noticed.
       t.SetPosition({1, 2, 3});
     },
     [](Transform& t) { return Tweens::MoveY(t, 5, 0.5f); },
     [](const Transform& t) { return t.position(); },
     {1, 2, 3},
     {1, 5, 3},
     false},
    {"LocalMove",
     [](Transform& t) {
       t.SetLocalPosition({1, 0, 0});
     },
     [](Transform& t) {
       return Tweens::LocalMove(t, {0, 3, -3}, 0.5f);
     },
     [](const Transform& t) { return t.localPosition(); },
     {1, 0, 0},
     {0, 3, -3}},
    {"LocalMoveZ",
     [](Transform& t) {
       t.SetLocalPosition({1, 2, 3});
     },
     [](Transform& t) { return Tweens::LocalMoveZ(t, -1, 0.5f); },
     [](const Transform& t) { return t.localPosition(); },
     {1, 2, 3},
     {1, 2, -1}},
    {"Scale",
     [](Transform& t) {
       t.SetLocalScale({1, 2, 3});
     },
     [](Transform& t) {
       return Tweens::Scale(t, Vec3{2, 2, 0.5f}, 0.5f);
     },
     [](const Transform& t) { return t.localScale(); },
     {1, 2, 3},
     {2, 2, 0.5f}},
    {"uniform Scale",
     [](Transform&) {},
     [](Transform& t) { return Tweens::Scale(t, 0.0f, 0.5f); },
     [](const Transform& t) { return t.localScale(); },
     {1, 1, 1},
     {0, 0, 0}},
    {"ScaleY",
     [](Transform& t) {
       // x and z start at 3 and must stay there while y goes from 1 to 2.
       t.SetLocalScale({3, 1, 3});
     },
     [](Transform& t) { return Tweens::ScaleY(t, 2, 0.5f); },
     [](const Transform& t) { return t.localScale(); },
     {3, 1, 3},
     {3, 2, 3}},
    {"Rotate to Euler angles",
     [](Transform&) {},
     [](Transform& t) {
       // A world target: with the parent turned 30 degrees, the local turn ends at 60. Turning
       // about a single axis changes one angle, so the reading can be compared with a straight
       // blend of from and to.
       return Tweens::Rotate(t, Vec3{0, 90, 0}, 0.5f);
     },
     [](const Transform& t) { return t.eulerAngles(); },
     {0, 30, 0},
     {0, 90, 0},
     false},  // the parent turns it 30
    {"LocalRotate to a quaternion",
     [](Transform&) {},
     [](Transform& t) {
       return Tweens::LocalRotate(t, math::FromEuler({60, 0, 0}), 0.5f);
     },
     [](const Transform& t) { return t.localEulerAngles(); },
     {0, 0, 0},
     {60, 0, 0},
     false},
};

// The tweened transform sits under a turned, scaled, offset parent so world and local values differ.
TEST_F(TweenTest, EachPropertyFollowsItsEaseAndLandsOnItsEndAtTheDuration) {
  // One parent serves all the cases, and each case adds its own child to it.
  Transform& parent = Make("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 30, 0});
  parent.SetLocalScale(Vec3(2));
  for (const PropertyCase& c : kPropertyCases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make(c.name, &parent);
    c.setUp(t);
    // The world is not reset between cases, so played() keeps growing and the start has to be
    // subtracted.
    float startTime = played();
    // Not the default ease, so a SetEase that was ignored would show at the check after 12 frames.
    c.start(t).SetEase(Ease::InQuad);

    test.Step(12);
    // 12 frames are 0.2 s, which is 0.4 of the duration, and InQuad gives 0.16. In the Move case x
    // is then 1 + 3 x 0.16 = 1.48.
    float eased = EaseValue(Ease::InQuad, (played() - startTime) / 0.5f);
    ExpectNear(c.read(t), c.from + (c.to - c.from) * eased, 2e-3f);

    test.Step(17);  // 29 frames: just short of 0.5 s
    // One frame early the value must still be off its end, or the tween ran too fast.
    EXPECT_GT(glm::length(c.read(t) - c.to), 1e-4f);
    test.Step();
    if (c.exact) {
      EXPECT_EQ(c.read(t), c.to);
    } else {
      ExpectNear(c.read(t), c.to, 1e-3f);
    }
    EXPECT_EQ(tweens().runningCount(), 0) << "a finished tween is removed";
  }
}

TEST_F(TweenTest, TheDefaultEaseIsAQuadraticEaseOut) {
  Transform& t = Make("T");
  Tweens::LocalMoveX(t, 1, 0.5f);
  test.Step(15);
  EXPECT_NEAR(t.localPosition().x, EaseValue(Ease::OutQuad, played() / 0.5f), 1e-5f);
  // Half way, 1 - 0.5 x 0.5 = 0.75; a linear ease would give 0.5.
  EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, EulerRotationsTakeTheShortestWayUnlessToldToGoBeyond360) {
  Transform& fastest = Make("Fastest");
  Transform& quaternion = Make("Quaternion");
  Transform& beyond = Make("Beyond");
  // From 350 to 10 is 20 degrees forward through 360, or 340 degrees back.
  fastest.SetLocalEulerAngles({0, 350, 0});
  quaternion.SetEulerAngles({0, 350, 0});
  Tweens::LocalRotate(fastest, Vec3{0, 10, 0}, 1).SetEase(Ease::Linear);
  Tweens::Rotate(quaternion, math::FromEuler({0, 10, 0}), 1).SetEase(Ease::Linear);
  Tweens::LocalRotate(beyond, Vec3{0, 720, 0}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);

  test.Step(30);  // half way
  // Measured as a difference of angles, since a heading near 0 may also be read as just under 360.
  EXPECT_NEAR(math::DeltaAngle(fastest.localEulerAngles().y, 0), 0, 0.5f) << "350 to 10 passes 0, not 180";
  EXPECT_NEAR(math::DeltaAngle(quaternion.eulerAngles().y, 0), 0, 0.5f);
  // No turn at all would look the same at this point. The check at 540 degrees, where the object
  // faces backwards, tells them apart.
  EXPECT_NEAR(math::Angle(beyond.localRotation(), math::Identity()), 0, 0.5f) << "one full turn done";
  test.Step(15);  // three quarters: 540 degrees
  EXPECT_NEAR(math::DeltaAngle(beyond.localEulerAngles().y, 180), 0, 0.5f);
  test.Step(15);
  EXPECT_NEAR(math::Angle(fastest.localRotation(), math::FromEuler({0, 10, 0})), 0, 0.01f);
  EXPECT_NEAR(math::Angle(beyond.localRotation(), math::Identity()), 0, 0.01f);
}

// The offset from the start scale is followed for each elasticity. It may reach the full punch one
// way, and the punch times the elasticity the other way.
TEST_F(TweenTest, APunchSwingsBothWaysWithinItsBoundsAndSettlesOnItsStart) {
  struct PunchCase {
    float elasticity;
    float lowest;  // how far below the start the swing back may reach, per unit of punch
  };
  // With a punch of 0.2 the swing back may reach -0.2, then -0.1, and with elasticity 0 it must
  // not go below the start at all.
  for (PunchCase c : {PunchCase{1, -1}, PunchCase{0.5f, -0.5f}, PunchCase{0, 0}}) {
    SCOPED_TRACE(c.elasticity);
    Transform& head = Make("Head");
    head.SetLocalScale(Vec3(2));
    Tweens::PunchScale(head, Vec3(0.2f), 0.3f, 10, c.elasticity);
    float highest = 0, lowest = 0;
    // 17 frames stop just short of 0.3 s, which is 18 frames, so the loop sees the swings and not
    // the settled end.
    for (int frame = 0; frame < 17; ++frame) {
      test.Step();
      Vec3 offset = head.localScale() - Vec3(2);
      EXPECT_NEAR(offset.x, offset.y, 1e-6f) << "along the punch vector";
      highest = std::max(highest, offset.x);
      lowest = std::min(lowest, offset.x);
    }
    EXPECT_LE(highest, 0.2f + 1e-6f);
    EXPECT_GT(highest, 0.1f) << "it swings out";
    EXPECT_GE(lowest, c.lowest * 0.2f - 1e-6f);
    if (c.elasticity > 0) {
      EXPECT_LT(lowest, 0) << "and back past its start";
    }
    test.Step();  // 0.3 s
    // Exact: a punch leaves no drift, so punches played one after another do not change the size
    // little by little.
    EXPECT_EQ(head.localScale(), Vec3(2));
  }
}

TEST(TweenShapes, PunchReachesItsDecayingExtremesAndJumpArcsTouchDownBetweenJumps) {
  // Three swings: out to the full punch, back to -elasticity x 2/3, home.
  EXPECT_FLOAT_EQ(tween_shapes::PunchOffset(1.0f / 3, 3, 1), 1);
  // The reach shrinks by a third with each swing: 1, then 2/3, then 0. The way back is also scaled
  // by the elasticity, here 0.5 x 2/3.
  EXPECT_FLOAT_EQ(tween_shapes::PunchOffset(2.0f / 3, 3, 0.5f), -0.5f * 2 / 3);
  EXPECT_EQ(tween_shapes::PunchOffset(1, 3, 1), 0);
  // 0.3 s at 10 a second gives 3 swings.
  EXPECT_EQ(tween_shapes::PunchSwings(0.3f, 10), 3);
  EXPECT_EQ(tween_shapes::PunchSwings(0.3f, 0), 2) << "out and home at the least";
  // Two jumps take half the time each, so 0.25 is the top of the first and 0.5 the landing. With
  // one jump, 0.5 is the top.
  EXPECT_FLOAT_EQ(tween_shapes::JumpHeight(0.25f, 2), 1);
  EXPECT_FLOAT_EQ(tween_shapes::JumpHeight(0.5f, 2), 0);
  EXPECT_FLOAT_EQ(tween_shapes::JumpHeight(0.5f, 1), 1);
}

TEST_F(TweenTest, AJumpMovesStraightToItsEndWhileItsHeightArcsOncePerJump) {
  Transform& tip = Make("Tip");
  tip.SetLocalPosition({0, 1, 0});
  // Two jumps of height 2 over one second. With a linear ease and that duration, the seconds
  // played are also the fraction done.
  Tweens::LocalJump(tip, {3, 1, -3}, 2, 2, 1).SetEase(Ease::Linear);
  float peak = 0;
  // Stops one frame before the end, which is checked exactly after the loop.
  for (int frame = 1; frame <= 59; ++frame) {
    test.Step();
    float t = played();
    Vec3 p = tip.localPosition();
    EXPECT_NEAR(p.x, 3 * t, 1e-4f);
    EXPECT_NEAR(p.z, -3 * t, 1e-4f);
    // The jump starts and ends at y = 1, so the arc is what lies above 1.
    float height = p.y - 1;
    EXPECT_GE(height, -1e-5f);
    EXPECT_NEAR(height, 2 * tween_shapes::JumpHeight(t, 2), 1e-4f);
    if (frame == 30) {
      EXPECT_NEAR(height, 0, 1e-3f) << "down between the two jumps";
    }
    peak = std::max(peak, height);
  }
  // The tops fall at 0.25 s and 0.75 s, which are frames 15 and 45, so stepping by frames does not
  // miss them.
  EXPECT_NEAR(peak, 2, 0.01f);
  test.Step();
  EXPECT_EQ(tip.localPosition(), Vec3(3, 1, -3));
}

TEST_F(TweenTest, SnappingWritesWholeNumbers) {
  Transform& t = Make("T");
  // The last argument turns snapping on; the arc and the way along x would otherwise pass through
  // fractions.
  Tweens::LocalJump(t, {5, 0, 0}, 3, 1, 0.5f, true);
  for (int frame = 0; frame < 30; ++frame) {
    test.Step();
    Vec3 p = t.localPosition();
    EXPECT_EQ(p, glm::round(p));
  }
  EXPECT_EQ(t.localPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenTest, StartValuesAreReadAtTheFirstUpdateNotWhenTheTweenIsMade) {
  Transform& eatPoint = Make("EatPoint");
  eatPoint.SetPosition({10, 0, 0});
  Transform& ikTarget = Make("IkTarget");
  // At this point the local position is already the target, 0. A start value taken now would leave
  // nothing to move.
  Tweens::LocalMove(ikTarget, Vec3(0), 0.5f).SetEase(Ease::Linear);
  // Keeping the world position while the parent stands at x = 10 is what turns the local x into
  // -10.
  ikTarget.SetParent(&eatPoint, true);  // now at local (-10, 0, 0)
  Transform& delayed = Make("Delayed");
  Tweens::LocalMoveX(delayed, 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);

  test.Step();
  EXPECT_NEAR(ikTarget.localPosition().x, -10 * (1 - played() / 0.5f), 1e-4f);
  delayed.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  // 30 frames in total. The delayed tween has run 0.25 s after its delay and is half way from 4 to
  // 0, while the first tween has just reached its end.
  test.Step(Frames(0.25) + 14);
  EXPECT_NEAR(delayed.localPosition().x, 4 * (1 - (played() - 0.25f) / 0.5f), 1e-3f);
  EXPECT_EQ(ikTarget.localPosition(), Vec3(0));
}

TEST_F(TweenTest, GenericTweensDriveAnyValueThroughItsGetterAndSetter) {
  // The tweens hold references to these locals through their lambdas; they finish after 0.5 s,
  // while the locals still exist.
  float fill = 0.25f;
  Vec3 offset(1);
  Color colour = Color::White();
  Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  Tweens::To([&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(3), 0.5f).SetEase(Ease::Linear);
  Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::Clear(), 0.5f)
      .SetEase(Ease::Linear);
  test.Step(15);
  // About half way: fill is 0.625, the offset 2 on each axis and the alpha 0.5.
  EXPECT_NEAR(fill, 0.25f + 0.75f * played() / 0.5f, 1e-4f);
  ExpectNear(offset, Vec3(1 + 2 * played() / 0.5f));
  EXPECT_NEAR(colour.a, 1 - played() / 0.5f, 1e-4f);
  test.Step(15);
  EXPECT_EQ(fill, 1.0f);
  EXPECT_EQ(offset, Vec3(3));
  EXPECT_EQ(colour, Color::Clear());
}

TEST_F(TweenTest, LoopsRestartFromTheRecordedStartOrGoBackAndForth) {
  Transform& restart = Make("Restart");
  Transform& yoyo = Make("Yoyo");
  int restartDone = 0, yoyoDone = 0;
  // SetLoops without a type restarts each cycle from the recorded start.
  Tweens::LocalMoveX(restart, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
  Tweens::LocalMoveX(yoyo, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
    ++yoyoDone;
  });
  test.Step(36);  // 0.6 s: second cycle, a fifth in
  // 0.1 s into the second cycle is a fifth of it: the restarting tween is at 0.2 again, while the
  // yoyo is on its way back from 1 and stands at 0.8.
  EXPECT_NEAR(restart.localPosition().x, 0.2f, 1e-3f);
  EXPECT_NEAR(yoyo.localPosition().x, 0.8f, 1e-3f);
  // One second: both restart cycles are over, and the yoyo has a third cycle to go.
  test.Step(24);
  EXPECT_EQ(restart.localPosition().x, 1);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(yoyoDone, 0);
  test.Step(30);
  EXPECT_EQ(yoyo.localPosition().x, 1) << "an odd number of yoyo cycles ends at the end";
  EXPECT_EQ(yoyoDone, 1);
  // Half a second more, to show that neither callback is made again.
  test.Step(30);
  EXPECT_EQ(restartDone + yoyoDone, 2);
}

TEST_F(TweenTest, TweensOnOneValueAllRunAndTheNewestWritesLast) {
  Transform& soldier = Make("Soldier");
  Tweens::LocalMoveX(soldier, 10, 1);
  Tweens::LocalMoveX(soldier, -10, 1).SetEase(Ease::Linear);
  test.Step();
  // The second started from the value the first had just written.
  float first = 10 * EaseValue(Ease::OutQuad, played());
  // The second tween runs linearly from that value to -10 over one second, so the fraction done
  // equals the time played. It writes last, and so its value is the one seen.
  EXPECT_NEAR(soldier.localPosition().x, first + (-10 - first) * played(), 1e-4f);
  EXPECT_EQ(tweens().runningCount(), 2);

  // A new 0.3 s rotation toward the same facing every frame: they overlap and settle on it.
  Quat facing = math::FromEuler({0, 120, 0});
  for (int frame = 0; frame < 60; ++frame) {
    // Nothing is removed when a new tween on the same value starts; each one begins from the
    // rotation it finds at its first update.
    Tweens::Rotate(soldier, facing, 0.3f);
    test.Step();
  }
  // 0.3 s is 18 frames, so about 18 rotations overlap, with one to spare for rounding at the end.
  // The two moves are not in the count: their one second has passed by now.
  EXPECT_LE(tweens().runningCount(), 19);
  EXPECT_NEAR(math::Angle(soldier.rotation(), facing), 0, 0.01f);
}

}  // namespace
}  // namespace engine::testing
