// What the 3D pass is given: renderers sorted into shape/pass batches (only enabled ones on active
// objects), capsules that keep round ends, tentacle segments along the bones, particles, and a view that
// sees the scene unmirrored.
#include "render/scene_collector.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/particle_system.h"
#include "engine/effects/tail_chain.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace render {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::testing::TestWorld;

class SceneCollectorTest : public ::testing::Test {
 protected:
  MeshRenderer& Add(const char* name, PrimitiveShape shape, Vec3 position, engine::Color color = {1, 1, 1, 1},
                    bool emissive = false) {
    GameObject& object = test_.world().CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<MeshRenderer>(shape, Vec3(1), Material{name, color, emissive});
  }
  SceneFrame Collect() {
    SceneFrame frame;
    SceneCollector().Collect(test_.world(), 0.5625f, frame);
    return frame;
  }
  size_t Count(const SceneFrame& frame, PrimitiveShape shape, RenderPass pass) {
    return frame.batch(shape, pass).instances.size();
  }

  TestWorld test_;
};

TEST_F(SceneCollectorTest, BatchesByShapeAndPassAndSkipsWhatIsNotShown) {
  Add("a", PrimitiveShape::Box, {0, 1, 0});
  Add("b", PrimitiveShape::Box, {2, 1, 0});
  Add("glow", PrimitiveShape::Box, {4, 1, 0}, {1, 1, 0, 1}, true);
  Add("glass", PrimitiveShape::Sphere, {0, 1, 4}, {1, 1, 1, 0.5f});
  Add("off", PrimitiveShape::Cone, {0, 1, 0}).SetEnabled(false);
  Add("hidden", PrimitiveShape::Cone, {0, 1, 0}).gameObject().SetActive(false);
  GameObject& parent = test_.world().CreateObject("parent");
  GameObject& child = test_.world().CreateObject("child", &parent.transform());
  child.AddComponent<MeshRenderer>(PrimitiveShape::Cylinder);
  parent.SetActive(false);
  Add("floor", PrimitiveShape::Plane, {0, 0, 0});

  SceneFrame frame = Collect();
  EXPECT_EQ(Count(frame, PrimitiveShape::Box, RenderPass::Opaque), 2u);
  EXPECT_EQ(Count(frame, PrimitiveShape::Box, RenderPass::Emissive), 1u);
  EXPECT_EQ(frame.batch(PrimitiveShape::Box, RenderPass::Emissive).instances[0].params.y, 1.0f);
  EXPECT_EQ(Count(frame, PrimitiveShape::Sphere, RenderPass::Transparent), 1u);
  for (size_t pass = 0; pass < kPassCount; ++pass) {
    EXPECT_EQ(Count(frame, PrimitiveShape::Cone, static_cast<RenderPass>(pass)), 0u);
    EXPECT_EQ(Count(frame, PrimitiveShape::Cylinder, static_cast<RenderPass>(pass)), 0u);
  }
  EXPECT_EQ(frame.meshCount, 5);
  // Solid shapes cast a blob on the ground; the flat floor does not.
  EXPECT_EQ(frame.shadows.size(), 4u);
}

TEST_F(SceneCollectorTest, CapsulesStretchTheirMiddleAndTentaclesFollowTheBones) {
  MeshRenderer& capsule = Add("capsule", PrimitiveShape::Capsule, {0, 1, 0});
  capsule.SetSize({0.5f, 2, 0.5f});
  float push = 0;
  glm::mat4 model = SceneCollector::ModelMatrix(capsule.transform(), capsule, push);
  // Width 0.5 everywhere (round ends), halves pushed apart so the height is 2: 0.5 * (1 + 2 push).
  EXPECT_NEAR(glm::length(Vec3(model[0])), 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(Vec3(model[1])), 0.5f, 1e-5f);
  EXPECT_NEAR(0.5f * (1 + 2 * push), 2.0f, 1e-5f);

  GameObject& root = test_.world().CreateObject("tentacle");
  engine::Transform* parent = &root.transform();
  engine::Transform* first = nullptr;
  for (int i = 0; i < 5; ++i) {
    GameObject& bone = test_.world().CreateObject("bone", parent);
    bone.transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, 0, 1));
    first = first ? first : &bone.transform();
    parent = &bone.transform();
  }
  auto& chain = root.AddComponent<engine::TailChain>();
  chain.SetChain(first);
  test_.Step();
  SceneFrame frame = Collect();
  EXPECT_EQ(frame.tentacleSegments, 4);
  const auto& segments = frame.batch(PrimitiveShape::Capsule, RenderPass::Opaque).instances;
  ASSERT_EQ(segments.size(), 5u);  // the capsule, then the four segments
  for (size_t i = 0; i < 4; ++i) {
    Vec3 from = chain.bones()[i]->position(), to = chain.bones()[i + 1]->position();
    EXPECT_NEAR(glm::distance(Vec3(segments[i + 1].model[3]), (from + to) * 0.5f), 0, 1e-4f);
  }
}

TEST_F(SceneCollectorTest, ViewLooksAlongTheCameraForwardWithoutMirroring) {
  GameObject& eye = test_.world().CreateObject("eye");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  eye.transform().SetPosition({0, 0, -10});
  engine::ParticleSettings spray;
  spray.burstCount = 5;
  spray.emissionRate = 0;
  test_.world().CreateObject("spray").AddComponent<engine::ParticleSystem>(spray);
  test_.Step(2);
  SceneFrame frame = Collect();
  EXPECT_EQ(frame.particles.size(), 5u);

  auto project = [&frame](Vec3 world) {
    glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1);
    return Vec3(clip) / clip.w;
  };
  // In front of the camera: inside the depth range; to its right (+x) and above: right and up on screen.
  Vec3 ahead = project({0, 0, 0});
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(project({2, 0, 0}).x, 0.1f);
  EXPECT_GT(project({0, 2, 0}).y, 0.1f);
  EXPECT_GT(project({0, 0, 20}).z, ahead.z);  // further along forward is deeper

  // Turned to look along +x, the world's -z side is on the right.
  eye.transform().SetEulerAngles({0, 90, 0});
  frame = Collect();
  EXPECT_GT(project({0, 0, -20}).x, 0.1f);
}

}  // namespace
}  // namespace render
