/*
 * Derives the blocker's world box from its current transform.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/transform.h"

namespace engine {

NavMeshBox NavMeshObstacle::worldBox() const {
  const Transform& t = transform();
  // A scale of -2 doubles the size, just as 2 does.
  return {t.TransformPoint(center_), size_ * glm::abs(t.lossyScale()), t.rotation()};
}

}  // namespace engine
