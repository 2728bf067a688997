// A static blocker baked into the navigation mesh: a box in the object's local space (any rotation).
// Agents keep their radius away from it. Read when the mesh is built; moving it needs a rebuild.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/navigation/navigation_types.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  NavMeshObstacle() = default;
  NavMeshObstacle(Vec3 size, Vec3 center = Vec3(0)) : size_(size), center_(center) {}

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }

  /// The box in world space, through the object's transform.
  NavMeshBox worldBox() const;

 private:
  Vec3 size_{1};
  Vec3 center_{0};
};

}  // namespace engine
