// Geometry on world shapes: bounding boxes, overlap tests, penetration (for pushing bodies out of solid
// colliders), ray casts and changes of frame. Exact for every pair of sphere, capsule and oriented box.
#pragma once

#include <optional>

#include "engine/physics/world_shape.h"

namespace engine::shapes {

Aabb BoundsOf(const WorldShape& shape);
/// False when a corner is NaN or infinite, as it is for the bounds of any shape with such a value.
bool IsFinite(const Aabb& box);

/// True when the two shapes touch or overlap.
bool Overlap(const WorldShape& a, const WorldShape& b);

struct Penetration {
  /// Unit direction in which `moving` must go to leave `fixed`.
  Vec3 normal;
  /// How far it must go. [Limit: > 0]
  float depth;
};
/// How to separate `moving` from `fixed`, or nothing when they do not overlap.
std::optional<Penetration> Penetrate(const WorldShape& moving, const WorldShape& fixed);

struct RayContact {
  float distance;
  Vec3 normal;
};
/// Where a ray from `origin` along the unit `direction` first enters the shape, within `maxDistance`.
/// A ray that starts inside the shape does not hit it.
std::optional<RayContact> Raycast(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance);

/// The shape expressed in the frame at `origin` turned by `rotation` (world to frame), and back.
WorldShape ToFrame(const WorldShape& shape, Vec3 origin, Quat rotation);
WorldShape FromFrame(const WorldShape& shape, Vec3 origin, Quat rotation);

}  // namespace engine::shapes
