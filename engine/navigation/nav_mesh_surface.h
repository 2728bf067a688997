// Marks walkable ground for the navigation mesh: the top of a box (or a flat rectangle when the
// size's y is 0) in the object's local space. Read when the mesh is built (at scene load or by
// NavMesh::Build()); later changes need a rebuild.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/navigation/navigation_types.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  NavMeshSurface() = default;
  NavMeshSurface(Vec3 size, Vec3 center = Vec3(0)) : size_(size), center_(center) {}

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }

  /// The box in world space, through the object's transform.
  NavMeshBox worldBox() const;

 protected:
  /// Makes sure the navigation system exists in time to build the mesh when the scene is loaded.
  void Awake() override;

 private:
  Vec3 size_{10, 0, 10};
  Vec3 center_{0};
};

}  // namespace engine
