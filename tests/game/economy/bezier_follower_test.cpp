/*
 * Checks how a follower travels a closed loop of Bezier routes and what disabling and enabling it
 * does. Three straight routes form a triangle, so position and route index can be predicted from
 * the number of steps. At speed 2 a route takes half a second, which is 30 steps, and a full loop
 * takes 90. Each start costs one extra step before movement begins.
 */
#include "game/economy/bezier_follower.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::Vec3;
using engine::testing::TestWorld;

// Spaces four control points evenly on a line, at 0, 1/3, 2/3 and 1 of the way, which makes the
// curve advance evenly with t.
engine::Transform& Route(engine::World& world, Vec3 from, Vec3 to) {
  engine::GameObject& route = world.CreateObject("Route");
  for (int i = 0; i < 4; ++i) {
    world.CreateObject("P" + std::to_string(i), &route.transform())
        .transform()
        .SetPosition(from + (to - from) * (static_cast<float>(i) / 3.0f));
  }
  return route.transform();
}

// Half a second per side at speed 2: out along x, up along y, and back to the start.
BezierFollower& TriangleFollower(engine::World& world) {
  auto& follower = world.CreateObject("Coin").AddComponent<BezierFollower>();
  follower.speed = 2;
  follower.routes = {Route(world, {0, 0, 0}, {60, 0, 0}), Route(world, {60, 0, 0}, {60, 60, 0}),
                     Route(world, {60, 60, 0}, {0, 0, 0})};
  return follower;
}

TEST(BezierFollower, EachSegmentTakesOneOverSpeedSecondsAndTheRoutesLoop) {
  BezierFollower* follower = nullptr;
  TestWorld test([&](engine::World& world) { follower = &TriangleFollower(world); });
  test.Step();  // waits for the end of the first frame
  // Fifteen of 30 steps is halfway: x is 30 of 60. One step covers 2 units, so 2.5 allows for
  // about one frame.
  test.Step(15);
  EXPECT_EQ(follower->currentRouteIndex, 0);
  EXPECT_NEAR(follower->transform().position().x, 30, 2.5) << "straight control points: linear in t";
  test.Step(16);
  EXPECT_EQ(follower->currentRouteIndex, 1) << "half a second per segment at speed 2";
  // 91 steps in all, one past the full loop.
  test.Step(60);
  EXPECT_EQ(follower->currentRouteIndex, 0) << "after route 2 comes route 0 again";
  EXPECT_EQ(follower->transform().position().z, 0);
}

TEST(BezierFollower, MovesOnlyWhileEnabledAndEnablingRunsOneLoopFromTheCurrentRoute) {
  BezierFollower* follower = nullptr;
  TestWorld test([&](engine::World& world) { follower = &TriangleFollower(world); });
  test.Step(1 + 40);
  ASSERT_EQ(follower->currentRouteIndex, 1);
  Vec3 stoppedAt = follower->transform().position();

  follower->SetEnabled(false);
  test.Step(90);
  EXPECT_EQ(follower->currentRouteIndex, 1) << "the loop stopped with the component";
  EXPECT_EQ(follower->transform().position(), stoppedAt);

  follower->SetEnabled(true);
  test.Step();  // waits for the end of the frame again
  test.Step(15);
  EXPECT_EQ(follower->currentRouteIndex, 1);
  // Resuming from the stopping point, near y 20, would give about 50 here.
  EXPECT_NEAR(follower->transform().position().y, 30, 2.5) << "route 1 again from its start";
  test.Step(16);
  EXPECT_EQ(follower->currentRouteIndex, 2) << "one loop: half a second per segment";
  test.Step(30);
  EXPECT_EQ(follower->currentRouteIndex, 0);
}

}  // namespace
}  // namespace game
