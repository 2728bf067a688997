// The tunable values of a physics world: gravity, the ground plane and the contact response.
#pragma once

#include "engine/math/math.h"

namespace engine {

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  /// Dynamic bodies rest on the horizontal plane y = groundHeight while it is enabled.
  bool groundEnabled = true;
  float groundHeight = 0;
  /// The layer that ray casts see the ground plane on.
  int groundLayer = 0;
  /// Share of the approach speed kept when a body bounces off the ground. [Limit: 0..1]
  float bounciness = 0.2f;
  /// Coulomb friction of the ground and of solid colliders. [Limit: >= 0]
  float friction = 0.6f;
};

}  // namespace engine
