/*
 * Plays each shot as two chained moves: out, then home from the first move's completion callback.
 */
#include "game/enemies/weapon_recoil.h"

#include "engine/tween/tweens.h"
#include "game/enemies/enemy_shooting.h"

namespace game {

void WeaponRecoil::Start() {
  // Home is read once, before a shot can start a kick, so rapid fire cannot make the gun drift.
  startLocalPos = transform().localPosition();
  if (enemyShooting) enemyShooting->OnShot.Add(*this, [this] { Kick(); });
}

void WeaponRecoil::Kick() {
  engine::Tweens::Complete(transform());
  engine::Tweens::LocalMove(transform(), recoilPosition, kKickDuration).OnComplete([this] {
    engine::Tweens::LocalMove(transform(), startLocalPos, kKickDuration);
  });
}

}  // namespace game
