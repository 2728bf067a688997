// Shapes that stand between the camera and the creature, or come close to the eye, turn see-through: the
// sight-line and distance tests against a placed box (margin, rotation, capsule length), and through the
// collector the fade over real time, the shapes left alone (beside the line, the creature's own, flat
// ones) and the way back to solid.
#include "render/occlusion_fade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/testing/test_world.h"
#include "render/scene_collector.h"

namespace render {
namespace {

using engine::Vec3;

glm::mat4 BoxAt(Vec3 centre, Vec3 size, float yawDegrees = 0) {
  glm::mat4 model = glm::translate(glm::mat4(1), centre);
  model = glm::rotate(model, glm::radians(yawDegrees), Vec3(0, 1, 0));
  return glm::scale(model, size);
}

TEST(OcclusionFadeTest, ASightLineHitsABoxItPassesThroughOrGrazesWithinTheMargin) {
  struct Case {
    const char* name;
    glm::mat4 model;
    float stretch;
    float margin;
    bool hits;
  };
  const Vec3 from(0, 10, -10), to(0, 1, 0);
  const Case cases[] = {
      {"through the middle", BoxAt({0, 5.5f, -5}, Vec3(2)), 1, 0, true},
      {"beside it", BoxAt({3, 5.5f, -5}, Vec3(2)), 1, 0, false},
      {"grazed, within the margin", BoxAt({1.5f, 5.5f, -5}, Vec3(2)), 1, 0.6f, true},
      {"grazed, beyond the margin", BoxAt({1.8f, 5.5f, -5}, Vec3(2)), 1, 0.6f, false},
      {"a thin wall across the line", BoxAt({2, 5.5f, -5}, {6, 12, 0.2f}), 1, 0, true},
      {"the same wall turned along it", BoxAt({2, 5.5f, -5}, {6, 12, 0.2f}, 90), 1, 0, false},
      {"behind the far end", BoxAt({0, 1, 3}, Vec3(2)), 1, 0, false},
      {"a capsule reaching up into the line", BoxAt({0, 1.5f, -5}, Vec3(1)), 10, 0, true},
      {"the same without its length", BoxAt({0, 1.5f, -5}, Vec3(1)), 1, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OcclusionFade::SegmentHitsBox(c.model, c.stretch, from, to, c.margin), c.hits) << c.name;
}

TEST(OcclusionFadeTest, TheDistanceToABoxIsToItsNearestPointAndZeroInside) {
  const glm::mat4 box = BoxAt({0, 0, 0}, {2, 4, 2}, 45);
  EXPECT_FLOAT_EQ(OcclusionFade::DistanceToBox(box, 1, {0, 1, 0}), 0);
  EXPECT_NEAR(OcclusionFade::DistanceToBox(box, 1, {0, 5, 0}), 3, 1e-4f) << "above the top";
  // Turned 45 degrees: a corner points along x, sqrt(2) from the centre.
  EXPECT_NEAR(OcclusionFade::DistanceToBox(box, 1, {3, 0, 0}), 3 - std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(OcclusionFade::DistanceToBox(BoxAt({0, 0, 0}, Vec3(1)), 3, {0, 3, 0}), 1.5f, 1e-4f)
      << "a capsule's length counts";
}

class OcclusionCollectTest : public ::testing::Test {
 protected:
  OcclusionCollectTest() {
    // The camera looks down at the origin from behind, as the follow camera looks at the creature.
    engine::GameObject& eye = test_.world().CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 13, -11});
    eye.transform().LookAt(Vec3(0));
    eye.AddComponent<engine::Camera>();
  }
  engine::MeshRenderer& Add(const char* name, engine::PrimitiveShape shape, Vec3 at, Vec3 size) {
    engine::GameObject& object = test_.world().CreateObject(name);
    object.transform().SetPosition(at);
    return object.AddComponent<engine::MeshRenderer>(shape, size,
                                                     engine::Material{name, {0.5f, 0.5f, 0.5f, 1}, false});
  }
  /// The alpha the collector draws `renderer` at after one more frame, and whether it is in the
  /// transparent pass.
  float AlphaOf(const engine::MeshRenderer& renderer, bool& transparent) {
    test_.Step();
    collector_.Collect(test_.world(), 1.6f, frame_);
    const Vec3 at = renderer.transform().position() + renderer.offset();
    for (size_t pass = 0; pass < kPassCount; ++pass) {
      for (const MeshInstance& instance :
           frame_.batch(renderer.shape(), static_cast<RenderPass>(pass)).instances) {
        if (glm::distance(Vec3(instance.model[3]), at) > 1e-3f) continue;
        transparent = static_cast<RenderPass>(pass) == RenderPass::Transparent;
        return instance.color.a;
      }
    }
    ADD_FAILURE() << "not drawn";
    return -1;
  }

  engine::testing::TestWorld test_;
  SceneCollector collector_;
  SceneFrame frame_;
};

TEST_F(OcclusionCollectTest, AShapeInTheWayFadesOverAQuarterSecondAndComesBackOnceClear) {
  engine::MeshRenderer& tower = Add("tower", engine::PrimitiveShape::Box, {0, 4, -5}, {3, 8, 3});
  engine::MeshRenderer& beside = Add("beside", engine::PrimitiveShape::Box, {12, 4, -5}, {3, 8, 3});
  // Off every sight line, but hovering close over the camera; and a tower as close that stands on the
  // ground.
  engine::MeshRenderer& overhead = Add("overhead", engine::PrimitiveShape::Capsule, {6, 9, -9}, {2, 1.5f, 3});
  engine::MeshRenderer& standing = Add("standing", engine::PrimitiveShape::Box, {7, 5, -11}, {4, 10, 4});
  engine::MeshRenderer& own = Add("creature", engine::PrimitiveShape::Capsule, {0, 1, 0}, {1.6f, 2, 1.6f});
  engine::MeshRenderer& floor = Add("floor", engine::PrimitiveShape::Plane, {0, 0, -5}, {40, 1, 40});
  const float seeThrough = collector_.settings().occlusion.seeThroughAlpha;
  bool transparent = false;
  EXPECT_FLOAT_EQ(AlphaOf(tower, transparent), 1) << "the first frame starts solid";
  for (int frame = 0; frame < 20; ++frame)
    AlphaOf(tower, transparent);
  EXPECT_NEAR(AlphaOf(tower, transparent), seeThrough, 1e-4f);
  EXPECT_TRUE(transparent);
  EXPECT_NEAR(AlphaOf(overhead, transparent), seeThrough, 1e-4f);
  for (const engine::MeshRenderer* solid : {&beside, &own, &floor, &standing}) {
    EXPECT_FLOAT_EQ(AlphaOf(*solid, transparent), 1) << solid->material().name;
    EXPECT_FALSE(transparent) << solid->material().name;
  }
  // Half way after about half the fade time.
  tower.transform().SetPosition({20, 4, -5});
  for (int frame = 0; frame < 7; ++frame)
    AlphaOf(tower, transparent);
  const float partly = AlphaOf(tower, transparent);
  EXPECT_GT(partly, seeThrough + 0.1f);
  EXPECT_LT(partly, 0.95f);
  for (int frame = 0; frame < 20; ++frame)
    AlphaOf(tower, transparent);
  EXPECT_FLOAT_EQ(AlphaOf(tower, transparent), 1);
  EXPECT_FALSE(transparent) << "solid again";
}

TEST_F(OcclusionCollectTest, TheFollowedObjectIsTheFocusItsShapesStaySolidAndATreeJustInFrontFades) {
  // Off the view's centre, so only the tag can name it.
  engine::GameObject& player = test_.world().CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({4, 0, 3});
  engine::GameObject& body = test_.world().CreateObject("Body", &player.transform());
  body.transform().SetLocalPosition({0, 1, 0});
  auto& own = body.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Capsule, Vec3(1.6f, 2, 1.6f),
                                                      engine::Material{"creature", {0, 1, 1, 1}, false});
  // Close to the creature and no taller than it, right on the line from the eye.
  engine::MeshRenderer& tree = Add("tree", engine::PrimitiveShape::Cone, {4, 1.5f, 1.8f}, {2, 3, 2});
  bool transparent = false;
  for (int frame = 0; frame < 20; ++frame)
    AlphaOf(tree, transparent);
  EXPECT_NEAR(AlphaOf(tree, transparent), collector_.settings().occlusion.seeThroughAlpha, 1e-4f);
  EXPECT_FLOAT_EQ(AlphaOf(own, transparent), 1);
  EXPECT_FALSE(transparent);
}

TEST_F(OcclusionCollectTest, TheFadeCanBeSwitchedOff) {
  CollectorSettings settings;
  settings.fadeOccluders = false;
  collector_ = SceneCollector(settings);
  engine::MeshRenderer& tower = Add("tower", engine::PrimitiveShape::Box, {0, 4, -5}, {3, 8, 3});
  bool transparent = false;
  for (int frame = 0; frame < 30; ++frame)
    EXPECT_FLOAT_EQ(AlphaOf(tower, transparent), 1);
  EXPECT_FALSE(transparent);
}

}  // namespace
}  // namespace render
