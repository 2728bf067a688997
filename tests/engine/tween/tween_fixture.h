// Shared set-up of the tween tests: a test world and helpers to make transforms and read the clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace engine::testing {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world().CreateObject(name, parent).transform();
  }
  World& world() { return test.world(); }
  TweenSystem& tweens() { return world().System<TweenSystem>(); }
  /// Scaled seconds played so far: what a tween made before the first step has played.
  float played() { return static_cast<float>(world().time().time()); }
  /// Frames of 1/60 s covering `seconds`.
  static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

  TestWorld test;
};

}  // namespace engine::testing
