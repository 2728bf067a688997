// WeaponRotator: swings a soldier's gun between its walking pose and its aiming pose (local Euler angles),
// restarting a short linear turn every frame toward the pose the soldier's attack state asks for.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/enemies/restarted_tween.h"

namespace game {

class EnemyShooting;

class WeaponRotator : public engine::Component {
 public:
  static constexpr float kTurnDuration = 0.1f;

  engine::Ref<engine::Transform> weaponTransform;
  engine::Ref<EnemyShooting> enemyShooting;
  /// Authored: local Euler angles in degrees while attacking.
  engine::Vec3 attackRot{0};
  /// The gun's local Euler angles at start: the walking pose.
  engine::Vec3 moveRot{0};

 protected:
  void Start() override;
  void Update() override;

 private:
  RestartedTween turn_;
};

}  // namespace game
