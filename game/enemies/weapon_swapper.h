// WeaponSwapper: when a tentacle grabs the soldier's first gun, the soldier fights on with its second gun
// (its own muzzle, flash and slower fire period), which appears on the soldier.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shared/enemy_settings.h"

namespace game {

class EnemyShooting;
class ParticleEmitter;
class TentacleTarget;

class WeaponSwapper : public engine::Component {
 public:
  engine::Ref<TentacleTarget> weaponTarget;
  engine::Ref<EnemyShooting> enemyShooting;
  float secondaryWeaponShotPeriod = SoldierSettings{}.secondaryWeaponShotPeriod;
  /// Inactive until used.
  engine::Ref<engine::GameObject> secondaryWeapon;
  engine::Ref<engine::Transform> secondWeaponShotPosition;
  engine::Ref<ParticleEmitter> secondWeaponShotParticle;

 protected:
  void Start() override;

 private:
  void SwapWeapon();
};

}  // namespace game
