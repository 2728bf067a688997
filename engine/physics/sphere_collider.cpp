/*
 * Validates a sphere's radius and turns the local sphere into a world shape for a given pose.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (!(radius >= 0) || !std::isfinite(radius)) {
    ReportBadValue("sphere radius", radius, "0 is used");
    radius = 0;
  }
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::ShapeAt(const Pose& pose) const {
  Vec3 scale = pose.scale;
  WorldShape shape;
  shape.type = ShapeType::Sphere;
  shape.rotation = pose.rotation;
  shape.center = WorldPoint(pose.position, shape.rotation, scale, center_);
  // Taken only after the centre has used the signed scale; scale (-3, 1, 2) turns radius 0.5 into
  // 1.5.
  scale = glm::abs(scale);
  shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return shape;
}

}  // namespace engine
