/*
 * Checks radius and height as they are set, and turns them and the object's pose into a world
 * segment with a radius.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (!(radius >= 0) || !std::isfinite(radius)) {
    ReportBadValue("capsule radius", radius, "0 is used");
    radius = 0;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0) || !std::isfinite(height)) {
    ReportBadValue("capsule height", height, "0 is used");
    height = 0;
  }
  height_ = height;
  ShapeChanged();
}

WorldShape CapsuleCollider::ShapeAt(const Pose& pose) const {
  Vec3 scale = pose.scale;
  WorldShape shape;
  shape.type = ShapeType::Capsule;
  shape.rotation = pose.rotation;
  shape.center = WorldPoint(pose.position, shape.rotation, scale, center_);
  // Only after the centre is placed, as a mirroring scale must still flip the centre's offset.
  scale = glm::abs(scale);
  auto along = static_cast<int>(direction_);
  // The other two axes, wrapping round: for Z (2) they are 0 and 1.
  float acrossScale = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  shape.radius = radius_ * acrossScale;
  // Height 2 and radius 0.5 leave a half segment of 0.5.
  float halfLength = std::max(0.0f, 0.5f * height_ * scale[along] - shape.radius);
  Vec3 axis{0};
  axis[along] = halfLength;
  shape.halfSegment = shape.rotation * axis;
  return shape;
}

}  // namespace engine
