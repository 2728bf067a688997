// A collider's shape in world space (scale applied) and axis-aligned bounding boxes: the plain data that the
// overlap, push-out and ray tests of the physics work on.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

enum class ShapeType : uint8_t { Sphere, Capsule, Box };

/// Spheres and capsules are rounded segments (a sphere's segment has length 0); boxes are oriented boxes.
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  /// Sphere and box centre; capsule midpoint.
  Vec3 center{0};
  /// Box orientation (also kept for the others, unused).
  Quat rotation{1, 0, 0, 0};
  /// Box half size along its own axes.
  Vec3 halfExtents{0};
  /// Capsule segment from center - halfSegment to center + halfSegment; zero for a sphere.
  Vec3 halfSegment{0};
  /// Sphere and capsule radius.
  float radius = 0;
};

struct Aabb {
  Vec3 min{0};
  Vec3 max{0};

  bool Overlaps(const Aabb& other) const {
    // Bitwise and: one well-predicted branch instead of six unpredictable ones in the broadphase loops.
    return (min.x <= other.max.x) & (other.min.x <= max.x) & (min.y <= other.max.y) & (other.min.y <= max.y) &
           (min.z <= other.max.z) & (other.min.z <= max.z);
  }
};

}  // namespace engine
