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
  if (writers_.size() != wheels.size()) writers_.assign(wheels.size(), RotationWriter{});
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (engine::Transform* wheel = wheels[i].get()) writers_[i].Write(*wheel, roll * restRotation);
  }
}

}  // namespace game
