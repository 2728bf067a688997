#include "game/enemies/wheel_spin.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"

namespace game {

void WheelSpin::OnEnable() {
  // A pooled car comes back elsewhere: the jump to its new place is no drive.
  travel_.Forget();
}

void WheelSpin::LateUpdate() {
  const float driven = glm::dot(travel_.Step(transform().position()), transform().forward());
  angle_ = std::fmod(angle_ + glm::degrees(driven / std::max(radius, 0.01f)), 360.0f);
  if (angle_ < 0) angle_ += 360;
  const engine::Quat roll = glm::angleAxis(glm::radians(angle_), engine::Vec3(1, 0, 0));
  // A car standing still writes the rotation its wheels hold: the transforms leave that alone.
  for (const engine::Ref<engine::Transform>& wheel : wheels) {
    if (wheel) wheel->SetLocalRotation(roll * restRotation);
  }
}

}  // namespace game
