/*
 * Samples the attack state each frame and hands a fresh turn to turn_, which limits how many runs
 * overlap.
 */
#include "game/enemies/weapon_rotator.h"

#include "engine/tween/tweens.h"
#include "game/enemies/enemy_shooting.h"

namespace game {

void WeaponRotator::Start() {
  // Read before the first turn starts; later the angles would already be partly turned.
  if (weaponTransform) moveRot = weaponTransform->localEulerAngles();
}

void WeaponRotator::Update() {
  if (!weaponTransform || !enemyShooting) return;
  engine::Vec3 pose = enemyShooting->IsAttacking() ? attackRot : moveRot;
  turn_.Restart(
      engine::Tweens::LocalRotate(*weaponTransform, pose, kTurnDuration, engine::RotateMode::Fastest)
          .SetEase(engine::Ease::Linear));
}

}  // namespace game
