/*
 * Turns the world's state into a SceneFrame: camera matrices, one light, mesh instances batched by
 * shape and pass, tentacle tubes, particles and blob shadows. Collect clears the frame and runs
 * the steps in a fixed order, because later ones read what earlier ones wrote. The camera feeds
 * occluder fading and the transparent sort, and the tentacle step lists the bone capsules that the
 * mesh step must leave out. Missing cameras and lights are replaced by fixed defaults.
 */
#include "render/scene_collector.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/effects/particle_simulation.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/tail_chain.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/tentacle_tube.h"

namespace render {
namespace {

using engine::PrimitiveShape;
using engine::Vec3;

// Shadows fade out over this height above the ground.
constexpr float kShadowFadeHeight = 8;
// Strength of a shadow whose caster touches the ground; AddShadow scales it down with height.
constexpr float kShadowDarkness = 0.45f;

// Transparency wins over emission: a see-through emissive material goes to the Transparent pass,
// and its glow is still carried in the instance's params.y.
RenderPass PassFor(const engine::Material& material) {
  if (material.color.a < kOpaqueAlpha) return RenderPass::Transparent;
  return material.emissive ? RenderPass::Emissive : RenderPass::Opaque;
}

glm::mat4 Place(Vec3 position, engine::Quat rotation, Vec3 scale) {
  glm::mat4 model = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
  return glm::scale(model, scale);
}

// Flat shapes neither fade as occluders nor cast blob shadows.
bool Flat(PrimitiveShape shape) {
  return shape == PrimitiveShape::Plane || shape == PrimitiveShape::Quad;
}

}  // namespace

// The offset is applied before the renderer's size, so it is measured in the transform's scaled
// units and does not grow with size. capsulePush is an output, 0 for every shape but a capsule.
glm::mat4 SceneCollector::ModelMatrix(const engine::Transform& transform,
                                      const engine::MeshRenderer& renderer, float& capsulePush) {
  glm::mat4 model = Place(transform.position(), transform.rotation(), transform.lossyScale());
  model = glm::translate(model, renderer.offset());
  Vec3 size = renderer.size();
  capsulePush = 0;
  if (renderer.shape() == PrimitiveShape::Capsule) {
    // The ends are spheres of the capsule's width; the rest of the height is the straight middle.
    float width = std::max(std::min(size.x, size.z), 1e-4f);
    // The push is in mesh units, before scaling. Size (0.5, 2, 0.5) gives width 0.5 and push (4 -
    // 1) * 0.5 = 1.5; the mesh is then 1 + 2 * 1.5 = 4 high, and scaling y by 0.5 brings it to 2.
    // A capsule no taller than its width gets no push.
    capsulePush = std::max(0.0f, (size.y / width - 1) * 0.5f);
    size.y = width;
  }
  return glm::scale(model, size);
}

// Bends the spine sideways in place. The root stays fixed, and the swing grows with the square of
// the share along the spine: halfway down it is at most a quarter of amplitude. frequency is in
// cycles per unit of time, phase in radians.
void SceneCollector::Sway(std::vector<Vec3>& spine, float amplitude, float frequency, float phase,
                          double time) {
  if (spine.size() < 2 || amplitude <= 0) return;
  const Vec3 along = spine.back() - spine.front();
  Vec3 side = glm::cross(along, Vec3(0, 1, 0));
  // A vertical spine has no cross product with the y axis, so the x axis stands in. If that fails
  // too, the two ends coincide and there is no direction to sway across.
  if (glm::length(side) < 1e-5f) side = glm::cross(along, Vec3(1, 0, 0));
  if (glm::length(side) < 1e-5f) return;
  side = glm::normalize(side);
  // Kept in double so that the wave stays smooth when time has grown large.
  const double base = 2.0 * engine::math::kPi * frequency * time + phase;
  for (size_t i = 1; i < spine.size(); ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(spine.size() - 1);
    // The wave runs down the tentacle, and the tip swings most.
    const auto wave = static_cast<float>(std::sin(base - 1.2 * share));
    spine[i] += side * (amplitude * share * share * wave);
  }
}

void SceneCollector::Collect(const engine::World& world, float aspect, SceneFrame& frame) {
  frame.Clear();
  CollectCamera(world, aspect, frame);
  CollectLight(world, frame);
  // Filled by CollectTentacles and read by CollectRenderers; with the two swapped, bone capsules
  // would be drawn along with the tubes.
  RendererSet tentacleParts;
  CollectTentacles(world, tentacleParts, frame);
  CollectRenderers(world, tentacleParts, frame);
  CollectParticles(world, frame);
  SortTransparent(frame);
}

void SceneCollector::CollectCamera(const engine::World& world, float aspect, SceneFrame& frame) const {
  engine::Pose pose;
  float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
  if (const engine::Camera* camera = engine::Camera::Main(world)) {
    pose = camera->ViewPose();
    fieldOfView = camera->fieldOfView();
    nearClip = camera->nearClip();
    farClip = camera->farClip();
    frame.clearColor = camera->clearColor();
  } else {
    // Without a main camera, the view is from above and behind the origin, looking at (0, 0, 2).
    pose.position = Vec3(0, 10, -12);
    pose.rotation = engine::math::LookRotation(Vec3(0, 0, 2) - pose.position);
    frame.clearColor = engine::Camera().clearColor();
  }
  frame.cameraPosition = pose.position;
  // The inverse of the camera's placement: undo the position first, then the rotation. The
  // conjugate is the inverse only for a unit quaternion.
  frame.view = glm::mat4_cast(glm::conjugate(pose.rotation)) * glm::translate(glm::mat4(1), -pose.position);
  frame.projection =
      glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

void SceneCollector::CollectLight(const engine::World& world, SceneFrame& frame) const {
  // The first enabled light with a usable direction wins and the rest are ignored. One with a zero
  // direction is passed over, and its colour is overwritten by the next light or the default.
  for (const engine::Light* light : world.FindObjectsOfType<engine::Light>()) {
    if (!light->enabled()) continue;
    frame.lightDirection = engine::math::NormalizedOrZero(light->direction());
    engine::Color c = light->color();
    frame.lightColor = Vec3(c.r, c.g, c.b) * light->intensity();
    if (frame.lightDirection != Vec3(0)) return;
  }
  frame.lightDirection = glm::normalize(Vec3(0.35f, -1, 0.45f));
  frame.lightColor = Vec3(1);
}

void SceneCollector::CollectRenderers(const engine::World& world, const RendererSet& tentacleParts,
                                      SceneFrame& frame) {
  const bool fade = settings_.fadeOccluders;
  const std::vector<engine::MeshRenderer*> renderers = world.FindObjectsOfType<engine::MeshRenderer>();
  // The followed object: the root, carrying the focus tag, of some of the drawn shapes.
  std::vector<char> own(renderers.size(), 0);
  const engine::Transform* focus = nullptr;
  if (fade) {
    // Marks each shape whose root has the focus tag, disabled ones included. If several roots have
    // it, all their shapes are marked but the last root found gives the position.
    for (size_t i = 0; i < renderers.size(); ++i) {
      const engine::Transform* root = &renderers[i]->transform();
      while (root->parent())
        root = root->parent();
      if (!root->gameObject().CompareTag(settings_.focusTag)) continue;
      own[i] = 1;
      focus = root;
    }
    const Vec3 focusPosition = focus ? focus->position() : Vec3(0);
    // Alpha is asked between this Begin and the End below. focusPosition ends with this block, so
    // its address is good only during the call.
    occlusion_.Begin(frame.view, frame.cameraPosition, settings_.groundHeight, world.time().unscaledTime(),
                     focus ? &focusPosition : nullptr);
  }
  for (size_t i = 0; i < renderers.size(); ++i) {
    const engine::MeshRenderer* renderer = renderers[i];
    if (!renderer->enabled() || tentacleParts.contains(renderer)) continue;
    const engine::Material& material = renderer->material();
    MeshInstance instance;
    instance.model = ModelMatrix(renderer->transform(), *renderer, instance.params.x);
    instance.color = material.color;
    instance.params.y = material.emissive ? 1.0f : 0.0f;
    RenderPass pass = PassFor(material);
    if (fade && !Flat(renderer->shape())) {
      const float share = occlusion_.Alpha(renderer, instance.model, instance.params.x, own[i] != 0);
      // A faded shape has to leave its opaque or emissive batch, or its lowered alpha would miss
      // the back-to-front sort.
      if (share < 1) {
        instance.color.a *= share;
        pass = RenderPass::Transparent;
      }
    }
    frame.batch(renderer->shape(), pass).instances.push_back(instance);
    ++frame.meshCount;
    if (!Flat(renderer->shape())) AddShadow(instance.model, frame);
  }
  if (fade) occlusion_.End();
}

void SceneCollector::CollectTentacles(const engine::World& world, RendererSet& tentacleParts,
                                      SceneFrame& frame) const {
  const double time = world.time().time();
  for (const engine::TailChain* chain : world.FindObjectsOfType<engine::TailChain>()) {
    if (chain->enabled()) CollectTentacle(*chain, time, tentacleParts, frame);
  }
}

void SceneCollector::CollectTentacle(const engine::TailChain& chain, double time, RendererSet& tentacleParts,
                                     SceneFrame& frame) const {
  const auto& bones = chain.bones();
  // A chain that is too short or has an empty bone makes no tube. It also registers no parts, so
  // its capsules are drawn as ordinary meshes.
  if (bones.size() < 2) return;
  for (const auto& bone : bones) {
    if (!bone) return;
  }
  std::vector<Vec3> spine;
  std::vector<float> radii;
  engine::Material material{"Tentacle", settings_.tentacleColor, false};
  if (const auto* first = bones.front()->gameObject().GetComponent<engine::MeshRenderer>()) {
    SpineAlongBoneCapsules(chain, spine, radii, tentacleParts);
    // Checked after the parts are registered, so disabling the first capsule hides the whole
    // tentacle instead of leaving the other capsules visible.
    if (!first->enabled()) return;
    material = first->material();
  } else {
    SpineFromSettings(chain, spine, radii);
    // Only the body's colour is taken over; the tube stays non-emissive.
    if (const auto* body = chain.gameObject().GetComponentInParent<engine::MeshRenderer>();
        body && body->enabled())
      material.color = body->material().color;
  }
  float length = 0;
  for (size_t i = 1; i < spine.size(); ++i)
    length += glm::distance(spine[i - 1], spine[i]);
  // Only a resting tentacle sways: one reaching for a target (blend toward 0) holds its line.
  const float rest = engine::math::Clamp01((chain.blend() - 0.5f) * 2.0f);
  // rest is 1 at blend 1, 0.5 at 0.75 and 0 from 0.5 down, where Sway returns at once. Scaling by
  // length lets long tentacles swing further.
  Sway(spine, settings_.swayShare * length * rest, settings_.swayFrequency, chain.wavePhase(), time);
  TentacleTube::Append(spine, radii, frame.tubeBatch(material.color, material.emissive).mesh);
  frame.tentacleSegments += static_cast<int>(spine.size()) - 1;
}

// The first bone must have a MeshRenderer, since a bone without one reads the radius before it.
// The radius is half of size.x times the mean x-z scale: size.x 0.4 at scale 1 gives 0.2.
void SceneCollector::SpineAlongBoneCapsules(const engine::TailChain& chain, std::vector<Vec3>& spine,
                                            std::vector<float>& radii, RendererSet& tentacleParts) {
  for (const auto& bone : chain.bones()) {
    const auto* part = bone->gameObject().GetComponent<engine::MeshRenderer>();
    const Vec3 scale = bone->lossyScale();
    // A bone without a capsule keeps the thickness of the one before.
    const float radius =
        part ? 0.25f * part->size().x * (std::abs(scale.x) + std::abs(scale.z)) : radii.back();
    spine.push_back(bone->position());
    radii.push_back(radius);
    if (part) tentacleParts.insert(part);
  }
  // On to the far end of the last capsule, which spans the last bone.
  const engine::Transform& tip = *chain.bones().back();
  // This adds one point beyond the bones: 5 bones give 6 points and 5 segments.
  if (const auto* last = tip.gameObject().GetComponent<engine::MeshRenderer>()) {
    spine.push_back(tip.TransformPoint(last->offset() + Vec3(0, last->size().y * 0.5f, 0)));
    radii.push_back(radii.back());
  }
}

// Tapers evenly from root to tip. With tentacleWidth 0.4, root scale 1 and tipWidthShare 0.25, the
// radii run from 0.2 to 0.05. Needs at least two bones, or the share along the chain would divide
// by zero.
void SceneCollector::SpineFromSettings(const engine::TailChain& chain, std::vector<Vec3>& spine,
                                       std::vector<float>& radii) const {
  const auto& bones = chain.bones();
  const Vec3 rootScale = bones.front()->lossyScale();
  const float rootWidth = settings_.tentacleWidth * (std::abs(rootScale.x) + std::abs(rootScale.z)) * 0.5f;
  for (size_t i = 0; i < bones.size(); ++i) {
    const float along = static_cast<float>(i) / static_cast<float>(bones.size() - 1);
    spine.push_back(bones[i]->position());
    radii.push_back(0.5f * rootWidth * engine::math::Lerp(1.0f, settings_.tipWidthShare, along));
  }
}

void SceneCollector::CollectParticles(const engine::World& world, SceneFrame& frame) const {
  const auto* simulation = world.FindSystem<engine::ParticleSimulation>();
  if (!simulation) return;
  // One limit for the whole frame, so earlier systems use it up first. A negative setting is
  // raised to 0, as the cast would turn it into a huge count.
  const auto limit = static_cast<size_t>(std::max(settings_.maxParticles, 0));
  for (const engine::ParticleSystem* system : simulation->systems()) {
    for (const engine::Particle& particle : system->particles()) {
      if (frame.particles.size() >= limit) return;
      Vec3 position = system->WorldPosition(particle);
      frame.particles.push_back({engine::Vec4(position, particle.size), particle.color});
    }
  }
}

// Puts a blob on the ground under the shape, fading as its underside rises. An underside 2 above
// the ground gives fade 0.75 and darkness 0.45 * 0.75, about 0.34; from 8 up there is none. A
// shape partly sunk into the ground keeps the full shadow until its centre goes below.
void SceneCollector::AddShadow(const glm::mat4& model, SceneFrame& frame) const {
  Vec3 centre(model[3]);
  // Half the footprint: the lengths of the mesh's x and z axes in the world.
  float radius = 0.5f * std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
  if (radius < settings_.minShadowRadius) return;
  float bottom = centre.y - 0.5f * glm::length(Vec3(model[1])) - settings_.groundHeight;
  float fade = 1 - std::clamp(bottom / kShadowFadeHeight, 0.0f, 1.0f);
  if (fade <= 0 || centre.y < settings_.groundHeight) return;
  frame.shadows.push_back(
      {engine::Vec4(centre.x, settings_.groundHeight, centre.z, radius * 1.15f), kShadowDarkness * fade});
}

// Farthest first, so nearer instances blend over those behind them. Distance is taken to each
// instance's origin, and the order holds within one shape's batch.
void SceneCollector::SortTransparent(SceneFrame& frame) {
  const Vec3 eye = frame.cameraPosition;
  for (size_t shape = 0; shape < kShapeCount; ++shape) {
    auto& instances = frame.batch(static_cast<PrimitiveShape>(shape), RenderPass::Transparent).instances;
    std::sort(instances.begin(), instances.end(), [&eye](const MeshInstance& a, const MeshInstance& b) {
      return glm::distance(Vec3(a.model[3]), eye) > glm::distance(Vec3(b.model[3]), eye);
    });
  }
}

}  // namespace render
