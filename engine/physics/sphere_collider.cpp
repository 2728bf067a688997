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
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  WorldShape shape;
  shape.type = ShapeType::Sphere;
  shape.rotation = t.rotation();
  shape.center = WorldPoint(t.position(), shape.rotation, scale, center_);
  scale = glm::abs(scale);
  shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return shape;
}

}  // namespace engine
