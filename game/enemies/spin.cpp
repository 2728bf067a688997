/*
 * Multiplies a small turn per frame onto the local rotation from the right, which makes the axis
 * the object's own.
 */
#include "game/enemies/spin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"

namespace game {

void Spin::Update() {
  const engine::Vec3 about = engine::math::NormalizedOrZero(axis);
  // A zero axis names no direction, so the object keeps its rotation.
  if (about == engine::Vec3(0)) return;
  const float step = glm::radians(degreesPerSecond * world().time().deltaTime());
  transform().SetLocalRotation(transform().localRotation() * glm::angleAxis(step, about));
}

}  // namespace game
