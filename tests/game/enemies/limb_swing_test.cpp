// The walk cycle: legs swing against each other while a person moves, wider when faster, and come to rest
// when it stops.
#include "game/enemies/limb_swing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/testing/test_world.h"

namespace game {
namespace {

struct Walker {
  engine::testing::TestWorld test;
  engine::GameObject& root = test.world().CreateObject("Person");
  engine::GameObject& left = test.world().CreateObject("LegLeft", &root.transform());
  engine::GameObject& right = test.world().CreateObject("LegRight", &root.transform());
  LimbSwing& swing = root.AddComponent<LimbSwing>();

  Walker() {
    swing.limbs = {{left.transform(), -1, 0}, {right.transform(), 1, 0}};
    swing.swing = 30;
    swing.fullSpeed = 3;
  }
  static float Pitch(engine::GameObject& leg) {
    float pitch = leg.transform().localEulerAngles().x;
    return pitch > 180 ? pitch - 360 : pitch;
  }
  /// Walks at `speed` along z for `seconds`; the widest left-leg pitch seen.
  float Walk(float speed, double seconds) {
    float widest = 0;
    for (double t = 0; t < seconds; t += 1 / 60.0) {
      root.transform().SetPosition(root.transform().position() + engine::Vec3(0, 0, speed / 60.0f));
      test.Step(1);
      widest = std::max(widest, std::abs(Pitch(left)));
      EXPECT_NEAR(Pitch(left), -Pitch(right), 0.01f);
    }
    return widest;
  }
};

TEST(LimbSwing, LegsSwingAgainstEachOtherFasterWiderAndRestWhenStill) {
  Walker walker;
  float slow = walker.Walk(1, 3);
  float fast = walker.Walk(3, 3);
  EXPECT_GT(slow, 5);
  EXPECT_GT(fast, slow * 2);
  EXPECT_LE(fast, 30.01f);
  walker.Walk(0, 2);
  EXPECT_NEAR(Walker::Pitch(walker.left), 0, 0.5f);
}

bool SameBits(engine::Quat a, engine::Quat b) {
  return std::bit_cast<std::array<uint32_t, 4>>(a) == std::bit_cast<std::array<uint32_t, 4>>(b);
}

TEST(LimbSwing, PitchRotationIsTheEulerRotationToTheBit) {
  for (float pitch :
       {0.0f, -0.0f, 1e-30f, -1e-30f, 0.5f, -12.25f, 35.0f, 89.99f, 90.0f, -90.0f, 180.0f, 725.0f}) {
    SCOPED_TRACE(pitch);
    EXPECT_TRUE(SameBits(LimbSwing::PitchRotation(pitch), engine::math::FromEuler({pitch, 0, 0})));
  }
}

TEST(LimbSwing, AStillLimbTurnedByAnythingElseIsPutBackIntoItsPose) {
  Walker walker;
  walker.Walk(3, 1);
  // Long enough for the stride to die out completely: the pose no longer changes from frame to frame.
  walker.Walk(0, 20);
  const engine::Quat pose = walker.left.transform().localRotation();
  walker.test.Step(1);
  ASSERT_TRUE(SameBits(walker.left.transform().localRotation(), pose));
  walker.left.transform().SetLocalEulerAngles({40, 0, 0});
  walker.test.Step(1);
  EXPECT_TRUE(SameBits(walker.left.transform().localRotation(), pose));
}

}  // namespace
}  // namespace game
