// A tween restarted every frame toward a moving goal shows the same values whether every run is kept or
// only the two newest (RestartedTween), bit for bit, including after the restarts stop.
#include "game/enemies/restarted_tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

TEST(RestartedTweenTest, KeepingTheTwoNewestRunsShowsWhatKeepingThemAllShows) {
  engine::Transform* allRuns = nullptr;
  engine::Transform* two = nullptr;
  engine::testing::TestWorld test([&](engine::World& world) {
    allRuns = &world.CreateObject("AllRuns").transform();
    two = &world.CreateObject("TwoRuns").transform();
  });
  engine::Transform& all = *allRuns;
  RestartedTween restarted;
  for (int frame = 0; frame < 120; ++frame) {
    if (frame < 90) {
      // The goal swings around, as the creature does around a soldier.
      float yaw = 150.0f * std::sin(static_cast<float>(frame) * 0.1f);
      engine::Quat goal = engine::math::FromEuler({10, yaw, 0});
      engine::Tweens::Rotate(all, goal, 0.3f);
      restarted.Restart(engine::Tweens::Rotate(*two, goal, 0.3f));
    }
    test.Step();
    engine::Quat a = all.rotation();
    engine::Quat b = two->rotation();
    ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << "frame " << frame;
  }
}

}  // namespace
}  // namespace game
