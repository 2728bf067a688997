/*
 * Takes hits and carries the creature through its death. GetDamage removes a point, raises
 * OnDamage, shows the hit, and then either calls Die or plays the hit sound. Die marks the death,
 * tells its listeners, schedules the lose call and switches the creature off.
 */
#include "game/creature/health.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "game/creature/audio_manager.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/vibration_manager.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"
#include "game/framework/player_prefs_property.h"
#include "game/shared/particle_emitter.h"

namespace game {

namespace {
constexpr float kShakeMagnitude = 2;
constexpr float kShakeRoughness = 5;
constexpr float kShakeFadeIn = 0.3f;
constexpr float kShakeFadeOut = 0.1f;
}  // namespace

void Health::GetDamage(EnemyType damager) {
  Observer& hub = Observer::Instance();
  if (hub.IsGamePaused) return;
  currentHealth -= 1;
  OnDamage.Raise();
  ShowHit();
  // The guard against dying twice sits here and not in Die. A hit on a creature already dead still
  // costs a point and plays the hit sound.
  if (currentHealth <= 0 && !isDead) {
    Die();
    // Listeners of OnDeath have already run by now, so they cannot read this killer; the delayed
    // lose call comes after it.
    hub.SetEnemyKiller(damager);
    AudioManager::Instance().PlayDeathSound();
  } else {
    AudioManager::Instance().PlayHitSound();
  }
}

void Health::ShowHit() {
  if (engine::CameraShake* shake = engine::CameraShake::Find(world())) {
    shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
  }
  VibrationManager::Instance().Peek();
  if (Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr) skin->Blink();
  if (bloodParticles) bloodParticles->PlayStayOnPosition();
}

void Health::Die() {
  PlayerPrefsProperty<int>(kPlayerDiedKey, 0).SetValue(1);
  isDead = true;
  OnDeath.Raise();
  // Awaited on the real clock; dropped if the hub is gone by then (the scene was replaced).
  Observer& hub = Observer::Instance();
  engine::Ref<Observer> hubRef(hub);
  DelayHandler::Instance().DelayedCallAsync(
      kLoseDelay,
      [hubRef] {
        if (hubRef) hubRef->CallOnLoseLevel();
      },
      hub);
  // Comes last, so the listeners of OnDeath still find the creature active.
  gameObject().SetActive(false);
}

}  // namespace game
