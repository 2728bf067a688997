// Results and masks of the physics queries (PhysicsWorld::OverlapSphere, PhysicsWorld::Raycast).
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class Collider;

/// Bit i stands for object layer i.
inline constexpr uint32_t kAllLayers = ~0u;
constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

struct RaycastHit {
  /// The collider hit, or null for the ground plane.
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

}  // namespace engine
