/*
 * Waits for the grab of the first gun, then hands the second gun's muzzle, particle and period to
 * EnemyShooting and shows that gun.
 */
#include "game/enemies/weapon_swapper.h"

#include "engine/core/game_object.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_shooting.h"

namespace game {

void WeaponSwapper::Start() {
  if (weaponTarget) weaponTarget->OnGrab.Add(*this, [this] { SwapWeapon(); });
}

void WeaponSwapper::SwapWeapon() {
  // The references are checked separately: without enemyShooting the second gun still appears.
  if (enemyShooting) {
    enemyShooting->ChangeWeapon(secondWeaponShotPosition.get(), secondWeaponShotParticle.get(),
                                secondaryWeaponShotPeriod);
  }
  if (secondaryWeapon) secondaryWeapon->SetActive(true);
}

}  // namespace game
