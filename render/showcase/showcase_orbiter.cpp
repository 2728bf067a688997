/*
 * Computes position and facing afresh from world time and phase, so no error accumulates and the
 * position the object was built with is overwritten.
 */
#include "render/showcase/showcase_orbiter.h"

#include <cmath>

#include "engine/core/world.h"

namespace render {

void ShowcaseOrbiter::Update() {
  const auto t = static_cast<float>(world().time().time());
  const float angle = phase + angularSpeed * t;
  // The sine is remapped to 0..1, so a positive bobHeight only lifts the object above its path.
  const float bob = bobHeight * (0.5f + 0.5f * std::sin(bobSpeed * t + phase));
  transform().SetPosition(centre +
                          engine::Vec3(std::cos(angle) * radius, height + bob, std::sin(angle) * radius));
  // Facing along the path: the derivative of the circle.
  const float sign = angularSpeed >= 0 ? 1.0f : -1.0f;
  transform().SetRotation(
      engine::math::LookRotation(engine::Vec3(-std::sin(angle), 0, std::cos(angle)) * sign));
}

}  // namespace render
