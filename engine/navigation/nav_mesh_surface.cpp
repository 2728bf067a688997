/*
 * Derives the ground's world box and requests the navigation system on waking.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

NavMeshBox NavMeshSurface::worldBox() const {
  const Transform& t = transform();
  // A zero height stays exactly 0 under scaling, which AddBox tests for flat ground.
  return {t.TransformPoint(center_), size_ * glm::abs(t.lossyScale()), t.rotation()};
}

void NavMeshSurface::Awake() {
  world().System<NavMesh>();
}

}  // namespace engine
