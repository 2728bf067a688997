// What the 3D pass is given: renderers sorted into shape/pass batches (only enabled ones on active
// objects), capsules that keep round ends, tentacles as one tube along their bones (with a sway for the
// resting ones), particles, and a view that sees the scene unmirrored.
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
  SceneFrame Collect(CollectorSettings settings = {}) {
    SceneFrame frame;
    SceneCollector(settings).Collect(test_.world(), 0.5625f, frame);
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

TEST_F(SceneCollectorTest, OnlyShapesWiderThanTheShadowMinimumCastABlob) {
  Add("body", PrimitiveShape::Capsule, {0, 1, 0}).SetSize({0.56f, 0.9f, 0.4f});
  Add("arm", PrimitiveShape::Capsule, {0.4f, 1, 0}).SetSize({0.14f, 0.6f, 0.14f});
  Add("head", PrimitiveShape::Sphere, {0, 1.8f, 0}).SetSize(Vec3(0.36f));
  SceneFrame frame = Collect();
  ASSERT_EQ(frame.shadows.size(), 1u) << "the body's blob holds the limbs and the head";
  EXPECT_NEAR(frame.shadows[0].centreRadius.x, 0, 1e-5f);
  CollectorSettings every;
  every.minShadowRadius = 0;
  EXPECT_EQ(Collect(every).shadows.size(), 3u);
}

TEST_F(SceneCollectorTest, CapsulesStretchTheirMiddle) {
  MeshRenderer& capsule = Add("capsule", PrimitiveShape::Capsule, {0, 1, 0});
  capsule.SetSize({0.5f, 2, 0.5f});
  float push = 0;
  glm::mat4 model = SceneCollector::ModelMatrix(capsule.transform(), capsule, push);
  // Width 0.5 everywhere (round ends), halves pushed apart so the height is 2: 0.5 * (1 + 2 push).
  EXPECT_NEAR(glm::length(Vec3(model[0])), 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(Vec3(model[1])), 0.5f, 1e-5f);
  EXPECT_NEAR(0.5f * (1 + 2 * push), 2.0f, 1e-5f);
}

// Tentacles: a chain of five bones one unit apart along +y, optionally each with its own capsule that
// spans the bone (as the game's tentacle rig builds them).
class TentacleCollectorTest : public SceneCollectorTest {
 protected:
  engine::TailChain& Chain(bool boneCapsules, Material look = {"Arm", {0.2f, 0.4f, 0.9f, 1}, false}) {
    GameObject& root = test_.world().CreateObject("tentacle");
    engine::Transform* parent = &root.transform();
    engine::Transform* first = nullptr;
    for (int i = 0; i < 5; ++i) {
      GameObject& bone = test_.world().CreateObject("bone", parent);
      bone.transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, 1, 0));
      if (boneCapsules) {
        auto& part = bone.AddComponent<MeshRenderer>(PrimitiveShape::Capsule, Vec3(0.4f, 1, 0.4f), look);
        part.SetOffset({0, 0.5f, 0});
        parts_.push_back(&part);
      }
      first = first ? first : &bone.transform();
      parent = &bone.transform();
    }
    auto& chain = root.AddComponent<engine::TailChain>();
    chain.SetChain(first);
    chain.SetWaveAmplitude(0);
    test_.Step();
    return chain;
  }
  // Farthest a tube vertex lies from the straight line through the bones.
  static float FarthestFromLine(const MeshData& mesh, Vec3 from, Vec3 to) {
    float farthest = 0;
    const Vec3 along = glm::normalize(to - from);
    for (const MeshVertex& v : mesh.vertices) {
      const Vec3 p(v.position[0], v.position[1], v.position[2]);
      const Vec3 offset = p - from;
      farthest = std::max(farthest, glm::length(offset - along * glm::dot(offset, along)));
    }
    return farthest;
  }

  static CollectorSettings Still() {
    CollectorSettings settings;
    settings.swayShare = 0;
    return settings;
  }

  std::vector<MeshRenderer*> parts_;
};

TEST_F(TentacleCollectorTest, AChainWithoutRenderersIsOneTubeAlongItsBones) {
  engine::TailChain& chain = Chain(false);
  SceneFrame frame = Collect(Still());
  EXPECT_EQ(frame.tentacleSegments, 4);
  ASSERT_EQ(frame.tubes.size(), 1u);
  EXPECT_EQ(frame.tubes[0].color, CollectorSettings().tentacleColor);
  const Vec3 root = chain.bones().front()->position(), tip = chain.bones().back()->position();
  // As thick as the settings say at the root, and no thicker anywhere.
  EXPECT_NEAR(FarthestFromLine(frame.tubes[0].mesh, root, tip), CollectorSettings().tentacleWidth / 2, 0.02f);
  for (size_t shape = 0; shape < kShapeCount; ++shape)
    EXPECT_TRUE(frame.batch(static_cast<PrimitiveShape>(shape), RenderPass::Opaque).instances.empty());
}

TEST_F(TentacleCollectorTest, BoneCapsulesBecomeOneTubeInTheirMaterialAndAreNotDrawnAlone) {
  engine::TailChain& chain = Chain(true);
  SceneFrame frame = Collect(Still());
  EXPECT_TRUE(frame.batch(PrimitiveShape::Capsule, RenderPass::Opaque).instances.empty());
  EXPECT_EQ(frame.meshCount, 0);
  ASSERT_EQ(frame.tubes.size(), 1u);
  EXPECT_EQ(frame.tubes[0].color, parts_[0]->material().color);
  // Through the bones and on to the last capsule's end, one unit past the last bone.
  EXPECT_EQ(frame.tentacleSegments, 5);
  float farthestAlong = 0;
  const Vec3 root = chain.bones().front()->position();
  const Vec3 direction = glm::normalize(chain.bones().back()->position() - root);
  for (const MeshVertex& v : frame.tubes[0].mesh.vertices)
    farthestAlong = std::max(farthestAlong,
                             glm::dot(Vec3(v.position[0], v.position[1], v.position[2]) - root, direction));
  EXPECT_NEAR(farthestAlong, 5.0f + 0.2f, 0.02f);  // the round tip adds its radius

  // Two tentacles of one material share the batch; a hidden first capsule hides its tentacle.
  Chain(true);
  EXPECT_EQ(Collect().tubes.size(), 1u);
  parts_[5]->SetEnabled(false);
  SceneFrame hidden = Collect();
  EXPECT_EQ(hidden.tentacleSegments, 5);
  EXPECT_EQ(hidden.meshCount, 0);
}

TEST_F(TentacleCollectorTest, OnlyARestingTentacleSways) {
  engine::TailChain& chain = Chain(false);
  test_.StepSeconds(1.0);  // the tip near the crest of its swing
  const float still = FarthestFromLine(Collect(Still()).tubes[0].mesh, {0, 0, 0}, {0, 4, 0});
  const float resting = FarthestFromLine(Collect().tubes[0].mesh, {0, 0, 0}, {0, 4, 0});
  chain.SetBlend(0.3f);  // reaching for a target
  const float reaching = FarthestFromLine(Collect().tubes[0].mesh, {0, 0, 0}, {0, 4, 0});
  EXPECT_GT(resting, still + 0.03f);
  EXPECT_NEAR(reaching, still, 1e-4f);
}

TEST(TentacleSway, RestsAtTheRootSwingsMostAtTheTipAndCrossesTheChain) {
  std::vector<Vec3> spine = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}};
  float largest = 0;
  for (double time = 0; time < 3; time += 0.05) {
    std::vector<Vec3> swayed = spine;
    SceneCollector::Sway(swayed, 0.2f, 0.5f, 0.3f, time);
    EXPECT_EQ(swayed[0], spine[0]);
    for (size_t i = 0; i < spine.size(); ++i) {
      const Vec3 offset = swayed[i] - spine[i];
      EXPECT_NEAR(offset.z, 0, 1e-6f) << "sideways only";
      EXPECT_LE(glm::length(offset), 0.2f * (float(i) / 3) * (float(i) / 3) + 1e-5f);
    }
    largest = std::max(largest, glm::length(swayed[3] - spine[3]));
  }
  EXPECT_GT(largest, 0.19f);
  std::vector<Vec3> still = spine;
  SceneCollector::Sway(still, 0, 0.5f, 0.3f, 1.0);
  EXPECT_EQ(still, spine);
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
