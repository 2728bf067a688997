/*
 * Checks what a camera reports about its view: its pose with any shake added, which camera counts
 * as the main one, how lens settings are limited, and where world points land on the screen. The
 * shake is read from a component on the same object and must never be written back to the
 * transform. Projection takes the screen size as an argument, so the expected pixels can be worked
 * out by hand. The test on renderers stands apart and covers lookup by type and swapping
 * materials.
 */
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/effects/camera_shake.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

void ExpectSamePose(const Pose& actual, Vec3 position, Quat rotation) {
  EXPECT_LT(math::Distance(actual.position, position), 1e-5f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped; a value near 1 means equal.
  EXPECT_GT(std::abs(glm::dot(actual.rotation, rotation)), 1 - 1e-6f);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : object(test.world().CreateObject("Main Camera")), camera(object.AddComponent<Camera>()) {
    object.transform().SetPosition({0, 10, -8});
    // Tilted and turned on purpose: with an unrotated camera, an offset along the camera's axes
    // could not be told from one along the world's.
    object.transform().SetEulerAngles({50, 30, 0});
  }

  // Members are initialised in the order of declaration: the world must exist before the object,
  // and the object before the camera added to it.
  TestWorld test;
  GameObject& object;
  Camera& camera;
};

TEST_F(CameraTest, ViewIsTheTransformPoseWithTheShakeOnTopUntilTheShakeEnds) {
  Vec3 position = object.transform().position();
  Quat rotation = object.transform().rotation();
  ExpectSamePose(camera.ViewPose(), position, rotation);

  auto& shaker = object.AddComponent<CameraShake>();
  shaker.ShakeOnce(5, 3, 0.2f, 0.3f);
  // 12 frames are 0.2 s, the end of the fade-in, where the shake is strongest.
  test.Step(12);
  ASSERT_NE(shaker.positionOffset(), Vec3(0));
  Pose shaken = camera.ViewPose();
  // The position offset is in the camera's own axes; the rotation offset turns on top of its rotation.
  ExpectSamePose(shaken, position + rotation * shaker.positionOffset(),
                 rotation * math::FromEuler(shaker.rotationOffset()));
  EXPECT_GT(math::Distance(shaken.position, position), 0.01f);
  EXPECT_GT(math::Angle(shaken.rotation, rotation), 0.05f);
  EXPECT_EQ(object.transform().position(), position) << "the shake never moves the camera object";

  // Disabling the shaker takes its offset out of the view at once, without a step.
  shaker.SetEnabled(false);
  ExpectSamePose(camera.ViewPose(), position, rotation);
  shaker.SetEnabled(true);
  // Longer than the 0.3 s of fade-out that are left, so the enabled shaker has nothing more to
  // add.
  test.StepSeconds(0.5);
  ExpectSamePose(camera.ViewPose(), position, rotation);
}

TEST_F(CameraTest, MainPrefersTheCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(test.world()), &camera) << "the only camera";
  auto& tagged = test.world().CreateObject("Cutscene").AddComponent<Camera>();
  tagged.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(test.world()), &tagged);
  // An inactive camera does not count even with the tag, so the untagged one is used again.
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(test.world()), &camera);
}

TEST_F(CameraTest, LensSettingsRejectImpossibleValues) {
  camera.SetFieldOfView(500);
  // Clamped below 180 degrees, where the tangent of the half angle grows without limit.
  EXPECT_EQ(camera.fieldOfView(), 179.0f);
  camera.SetClipPlanes(0.5f, 200);
  // The far plane would lie in front of the near one. The pair is refused as a whole with one
  // warning, and the earlier values stay.
  camera.SetClipPlanes(10, 5);
  EXPECT_EQ(camera.nearClip(), 0.5f);
  EXPECT_EQ(camera.farClip(), 200.0f);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "camera on 'Main Camera' cannot clip"), 1);
}

TEST(MeshRenderers, SkinnedBodiesAreFoundWithTheOtherRenderersAndSwapMaterialsByValue) {
  TestWorld test;
  Material body{.name = "Body", .color = {0.8f, 0.2f, 0.6f, 1}, .emissive = false};
  Material blink{.name = "Blink", .color = Color::White(), .emissive = true};
  auto& skin = test.world()
                   .CreateObject("Creature")
                   .AddComponent<SkinnedMeshRenderer>(PrimitiveShape::Sphere, Vec3(2), body);
  test.world().CreateObject("Crate").AddComponent<MeshRenderer>();
  // A search for the plain renderer type must also return the skinned one.
  EXPECT_EQ(test.world().FindObjectsOfType<MeshRenderer>().size(), 2u);

  // Has to be a copy: a reference could show Blink by the time the old material is put back.
  Material saved = skin.material();
  skin.SetMaterial(blink);
  EXPECT_EQ(skin.material(), blink);
  skin.SetMaterial(saved);
  EXPECT_EQ(skin.material(), body);
}

TEST(CameraProjection, WorldPointsLandOnTheScreenAsTheLensDrawsThemAndNothingBehindTheCamera) {
  TestWorld test;
  GameObject& object = test.world().CreateObject("Main Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.SetFieldOfView(60);
  object.transform().SetPosition({0, 5, 0});
  const Vec2 screen(720, 1280);
  // The field of view is vertical, so half of it, 30 degrees, lies above the centre: tan(30) * 10
  // is about 5.77.
  const float edge = std::tan(glm::radians(30.0f)) * 10;  // the top of the view, 10 ahead
  // 720 / 1280 = 0.5625 narrows the view sideways, to about 3.25 either side at a distance of 10.
  const float aspect = screen.x / screen.y;
  struct Case {
    Vec3 point;
    Vec2 expected;
  };
  // Pixels count from the bottom left, with the centre at (360, 640). Half the edge height below
  // the centre gives 640 - 320 = 320. The last point is half the side distance out but twice as
  // deep, so it lands a quarter of the half width from the centre: 360 / 4 = 90.
  const Case cases[] = {
      {{0, 5, 10}, {360, 640}},
      {{0, 5 + edge, 10}, {360, 1280}},
      {{0, 5 - edge * 0.5f, 10}, {360, 320}},
      {{edge * aspect, 5, 10}, {720, 640}},
      {{-edge * aspect * 0.5f, 5, 20}, {360 - 90, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    std::optional<Vec2> at = camera.WorldToScreenPoint(c.point, screen);
    // Stops here when there is no point, since the lines below dereference it.
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.expected.x, 0.05f);
    EXPECT_NEAR(at->y, c.expected.y, 0.05f);
  }
  EXPECT_FALSE(camera.WorldToScreenPoint({0, 5, -3}, screen)) << "behind";
  // A screen without size has no aspect ratio to project with, so the answer is empty rather than
  // a point.
  EXPECT_FALSE(camera.WorldToScreenPoint({0, 5, 10}, {0, 0})) << "no screen";

  // Turned to look straight down, what lies ahead on the screen is what lies ahead on the ground.
  object.transform().SetEulerAngles({90, 0, 0});
  // The point lies 5 below the camera and 1 along +z, which has become the screen's up direction,
  // so it appears above the middle at 640.
  std::optional<Vec2> ahead = camera.WorldToScreenPoint({0, 0, 1}, screen);
  ASSERT_TRUE(ahead);
  EXPECT_GT(ahead->y, 640);
  EXPECT_NEAR(ahead->x, 360, 0.05f);
}

}  // namespace
}  // namespace engine::testing
