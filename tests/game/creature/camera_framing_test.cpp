// The lens fitted to the screen: a portrait screen sees ahead as far as the landscape one sees sideways.
#include "game/creature/camera_framing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/testing/test_world.h"

namespace game {
namespace {

float HalfTan(float degrees) {
  return std::tan(glm::radians(degrees) * 0.5f);
}

TEST(CameraFraming, PortraitWidensTheViewAheadToTheLandscapeWidth) {
  struct Case {
    float aspect, expected;
  };
  // Landscape and square keep the lens; upright, tan(v/2) = tan(30) / aspect, up to the cap.
  const float portrait = glm::degrees(2 * std::atan(HalfTan(60) * 16 / 9.0f));
  const Case cases[] = {{16 / 9.0f, 60}, {1, 60}, {9 / 16.0f, portrait}, {0.2f, 100}, {0, 60}, {-1, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    EXPECT_NEAR(CameraFraming::FieldOfViewFor(c.aspect, 60, 100), c.expected, 0.01f);
  }
  // What the upright view spans vertically is what the sideways one spans horizontally.
  EXPECT_NEAR(HalfTan(CameraFraming::FieldOfViewFor(9 / 16.0f, 60, 100)), HalfTan(60) * 16 / 9.0f, 1e-4f);
}

TEST(CameraFraming, TheCameraFollowsTheScreenShape) {
  engine::testing::TestWorld test;
  engine::GameObject& object = test.world().CreateObject("Main Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  object.AddComponent<CameraFraming>();
  test.world().input().SetScreenSize(720, 1280);
  test.Step(1);
  EXPECT_NEAR(camera.fieldOfView(), CameraFraming::FieldOfViewFor(720 / 1280.0f, 60, 80), 0.01f);
  EXPECT_GT(camera.fieldOfView(), 75);
  test.world().input().SetScreenSize(1280, 720);
  test.Step(1);
  EXPECT_NEAR(camera.fieldOfView(), 60, 0.01f);
}

}  // namespace
}  // namespace game
