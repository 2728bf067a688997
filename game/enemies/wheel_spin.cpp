#include "game/enemies/wheel_spin.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"

namespace game {

void WheelSpin::OnEnable() {
  // A pooled car comes back elsewhere: the jump to its new place is no drive.
  hasLast_ = false;
}

void WheelSpin::LateUpdate() {
  const engine::Vec3 position = transform().position();
  if (hasLast_) {
    const float driven = glm::dot(position - last_, transform().forward());
    angle_ = std::fmod(angle_ + glm::degrees(driven / std::max(radius, 0.01f)), 360.0f);
    if (angle_ < 0) angle_ += 360;
  }
  last_ = position;
  hasLast_ = true;
  const engine::Quat roll = glm::angleAxis(glm::radians(angle_), engine::Vec3(1, 0, 0));
  for (const engine::Ref<engine::Transform>& wheel : wheels) {
    if (wheel) wheel->SetLocalRotation(roll * restRotation);
  }
}

}  // namespace game
