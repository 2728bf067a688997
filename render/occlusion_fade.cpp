#include "render/occlusion_fade.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

namespace render {

using engine::Vec3;

void OcclusionFade::Begin(const glm::mat4& view, Vec3 eye, float groundHeight, double time,
                          const Vec3* focus) {
  eye_ = eye;
  groundHeight_ = groundHeight;
  focusObject_ = focus != nullptr;
  if (focus) {
    hasFocus_ = true;
    focus_ = *focus;
  } else {
    // The view's forward axis in the world is its third row (left-handed, +z ahead).
    const Vec3 forward(view[0][2], view[1][2], view[2][2]);
    hasFocus_ = forward.y < -1e-3f && eye.y > groundHeight;
    if (hasFocus_) focus_ = eye + forward * ((groundHeight - eye.y) / forward.y);
  }
  const double elapsed = lastTime_ < 0 ? 0.0 : std::clamp(time - lastTime_, 0.0, 0.25);
  lastTime_ = time;
  step_ = static_cast<float>(elapsed) * (1 - settings_.seeThroughAlpha) / std::max(settings_.fadeTime, 1e-3f);
}

float OcclusionFade::Alpha(const void* key, const glm::mat4& model, float capsulePush, bool focusOwn) {
  const float stretch = 1 + 2 * capsulePush;
  // Only what flies comes close over the camera: a building standing under it fades only when it hides the
  // creature.
  const float reachDown =
      0.5f * (std::abs(model[0].y) + std::abs(model[1].y) * stretch + std::abs(model[2].y));
  const bool airborne = model[3].y - reachDown > groundHeight_ + settings_.airborneHeight;
  bool inTheWay = !focusOwn && airborne && DistanceToBox(model, stretch, eye_) < settings_.nearDistance;
  if (hasFocus_ && !inTheWay && !focusOwn) {
    const Vec3 centre(model[3]);
    const float fromFocus = glm::length(engine::Vec2(centre.x - focus_.x, centre.z - focus_.z));
    const bool creaturesOwn =
        !focusObject_ && fromFocus < settings_.keepRadius && centre.y < focus_.y + settings_.highSight;
    inTheWay =
        !creaturesOwn &&
        (SegmentHitsBox(model, stretch, eye_, focus_ + Vec3(0, settings_.lowSight, 0), settings_.margin) ||
         SegmentHitsBox(model, stretch, eye_, focus_ + Vec3(0, settings_.highSight, 0), settings_.margin));
  }
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // Nothing to remember for a solid shape in the clear.
    if (!inTheWay) return 1;
    found = entries_.emplace(key, Entry{}).first;
  }
  Entry& entry = found->second;
  entry.seen = true;
  const float goal = inTheWay ? settings_.seeThroughAlpha : 1.0f;
  entry.alpha =
      entry.alpha > goal ? std::max(goal, entry.alpha - step_) : std::min(goal, entry.alpha + step_);
  return entry.alpha;
}

void OcclusionFade::End() {
  // A shape back to solid, or gone, needs no entry.
  std::erase_if(entries_, [](const auto& item) { return !item.second.seen || item.second.alpha >= 1; });
  for (auto& [key, entry] : entries_)
    entry.seen = false;
}

float OcclusionFade::DistanceToBox(const glm::mat4& model, float yStretch, Vec3 point) {
  if (std::abs(glm::determinant(model)) < 1e-12f) return glm::distance(Vec3(model[3]), point);
  const glm::mat4 inverse = glm::inverse(model);
  const Vec3 local(inverse * engine::Vec4(point, 1));
  const Vec3 half = 0.5f * Vec3(1, yStretch, 1);
  const Vec3 nearest = glm::clamp(local, -half, half);
  return glm::distance(Vec3(model * engine::Vec4(nearest, 1)), point);
}

bool OcclusionFade::SegmentHitsBox(const glm::mat4& model, float yStretch, Vec3 from, Vec3 to, float margin) {
  // In the box's own frame the unit box is [-0.5, 0.5] on each axis; the margin is in metres, so it is
  // divided by each axis' scale.
  const Vec3 scale(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2])));
  if (scale.x < 1e-6f || scale.y < 1e-6f || scale.z < 1e-6f) return false;
  const glm::mat4 inverse = glm::inverse(model);
  Vec3 a(inverse * engine::Vec4(from, 1));
  Vec3 b(inverse * engine::Vec4(to, 1));
  const Vec3 half = 0.5f * Vec3(1, yStretch, 1) + Vec3(margin) / scale;
  // Slabs: clip the segment's parameter range against each pair of faces.
  float enter = 0, leave = 1;
  const Vec3 along = b - a;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-7f) {
      if (std::abs(a[axis]) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - a[axis]) / along[axis];
    float t1 = (half[axis] - a[axis]) / along[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace render
