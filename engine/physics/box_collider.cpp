/*
 * Checks edge lengths as they are set and works out the oriented world box from the object's pose.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!(size[axis] >= 0) || !std::isfinite(size[axis])) {
      ReportBadValue("box edge", size[axis], "0 is used");
      size[axis] = 0;
    }
  }
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::ShapeAt(const Pose& pose) const {
  Vec3 scale = pose.scale;
  WorldShape shape;
  shape.type = ShapeType::Box;
  shape.rotation = pose.rotation;
  shape.center = WorldPoint(pose.position, shape.rotation, scale, center_);
  // Mirroring scales must not give negative extents: an edge of 2 at scale -3 becomes a half
  // extent of 3.
  shape.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return shape;
}

}  // namespace engine
