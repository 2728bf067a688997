// SceneCollector: gathers the 3D scene model of a world into a SceneFrame: the main camera's view (shake
// included) and a perspective lens, the first enabled light, every enabled mesh renderer (skinned ones
// too) on an object active in the hierarchy, sorted into batches by shape and pass, every TailChain drawn
// as one smooth tapered tube (TentacleTube) in a batch per material, a shadow blob under every solid shape
// but the smallest,
// and the live particles of every stepped particle system.
//
//   SceneCollector collector;
//   collector.Collect(world, width / float(height), frame);   // then SceneRenderer::Draw(frame)
//
// Conventions: world and view space are left-handed (x right, y up, +z forward), like OpenGL's clip
// space, so the view is the inverse of the camera pose with no mirroring and the lens is a left-handed
// perspective. Without a camera a default view looks down on the origin from behind; without a light,
// a default sun shines from above.
// Tentacles: a chain whose bones carry capsule renderers (one per bone, each spanning its bone) becomes a
// tube through the bones and the last capsule's end, as thick as the capsules and in the first one's
// material; those renderers are then not drawn on their own, and a disabled first one hides the tentacle.
// A chain without renderers takes the settings' width and the colour of the renderer above it. A resting
// tentacle (TailChain blend near 1, the idle wave) also sways gently, on screen only: the bones, and so
// grabbing, are untouched; reaching ones hold still.
// Shapes between the camera and the creature fade to see-through (OcclusionFade): the creature is the
// object whose root carries `focusTag`, and its own shapes stay solid. So Collect keeps a little state from
// frame to frame.
// Limits: no frustum culling; at most maxParticles sprites.
#pragma once

#include <glm/mat4x4.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/color.h"
#include "render/occlusion_fade.h"
#include "render/scene_frame.h"

namespace engine {
class MeshRenderer;
class TailChain;
class Transform;
class World;
}  // namespace engine

namespace render {

struct CollectorSettings {
  /// Tentacles without a renderer above them take this colour.
  engine::Color tentacleColor{0.62f, 0.22f, 0.55f, 1};
  /// Tentacle thickness at the root, in world units (times the root bone's scale), and the tip's share.
  float tentacleWidth = 0.32f;
  float tipWidthShare = 0.45f;
  /// The idle sway at the tip, as a share of the tentacle's length, and its swings per second.
  float swayShare = 0.06f;
  float swayFrequency = 0.45f;
  /// Height of the ground the shadow blobs lie on.
  float groundHeight = 0;
  /// Shapes narrower than this (half their footprint, metres) cast no blob of their own: a person's limbs
  /// and head, a gun or a wheel hub stand inside the blob of the body they belong to, and every blob costs
  /// blending over its whole disc.
  float minShadowRadius = 0.2f;
  int maxParticles = 20000;
  /// Shapes that hide the creature turn see-through.
  bool fadeOccluders = true;
  /// The tag of the root object the camera follows (the player's creature).
  std::string focusTag = "Player";
  OcclusionFadeSettings occlusion;
};

class SceneCollector {
 public:
  explicit SceneCollector(CollectorSettings settings = {})
      : settings_(settings), occlusion_(settings.occlusion) {}

  const CollectorSettings& settings() const { return settings_; }
  void Collect(const engine::World& world, float aspect, SceneFrame& frame);

  /// The matrix that places the unit mesh of the renderer's shape: object position, rotation and lossy
  /// scale, then the renderer's offset and size. For capsules it also gives the halves' push.
  static glm::mat4 ModelMatrix(const engine::Transform& transform, const engine::MeshRenderer& renderer,
                               float& capsulePush);
  /// The sway offsets of a resting tentacle's spine (root first): none at the root, growing toward the tip,
  /// at right angles to the chain, `amplitude` at the tip at the crest; `time` in seconds.
  static void Sway(std::vector<engine::Vec3>& spine, float amplitude, float frequency, float phase,
                   double time);

 private:
  void CollectCamera(const engine::World& world, float aspect, SceneFrame& frame) const;
  void CollectLight(const engine::World& world, SceneFrame& frame) const;
  using RendererSet = std::unordered_set<const engine::MeshRenderer*>;
  void CollectRenderers(const engine::World& world, const RendererSet& tentacleParts, SceneFrame& frame);
  void CollectTentacles(const engine::World& world, RendererSet& tentacleParts, SceneFrame& frame) const;
  void CollectTentacle(const engine::TailChain& chain, double time, RendererSet& tentacleParts,
                       SceneFrame& frame) const;
  /// The spine and radii of a chain whose bones carry capsules (noted in `tentacleParts`).
  static void SpineAlongBoneCapsules(const engine::TailChain& chain, std::vector<engine::Vec3>& spine,
                                     std::vector<float>& radii, RendererSet& tentacleParts);
  /// The spine and radii of a bare chain, as thick as the settings say.
  void SpineFromSettings(const engine::TailChain& chain, std::vector<engine::Vec3>& spine,
                         std::vector<float>& radii) const;
  void CollectParticles(const engine::World& world, SceneFrame& frame) const;
  void AddShadow(const glm::mat4& model, SceneFrame& frame) const;
  static void SortTransparent(SceneFrame& frame);

  CollectorSettings settings_;
  OcclusionFade occlusion_;
};

}  // namespace render
