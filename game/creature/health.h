// Health: the creature's hit points. Every enemy hit costs one point and shakes the camera, taps the
// haptics, flashes the skin and sprays blood; the hit that empties it kills the creature, names the
// killer's kind on the hub and, 0.7 s later on the real clock, loses the try (a win in between stands).
//
//   health.GetDamage(EnemyType::Melee);
//   health.OnDeath.Add(*this, [this] { HideUpgrades(); });
//
// Hits while the game is paused are lost. Nothing revives the creature within a scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "game/shared/enemy_type.h"

namespace game {

class ParticleEmitter;
class PlayerSkinChanger;

class Health : public engine::Component {
 public:
  static constexpr const char* kPlayerDiedKey = "PlayerDied";
  static constexpr float kLoseDelay = 0.7f;

  /// Scene setting: the starting hit points; health upgrades add to it.
  int currentHealth = 3;
  engine::Ref<ParticleEmitter> bloodParticles;
  engine::Ref<PlayerSkinChanger> skinChanger;

  /// Raised once, when the creature dies.
  engine::Event<> OnDeath;
  /// Raised on every hit.
  engine::Event<> OnDamage;

  bool Dead() const { return isDead; }
  int CurrentHealth() const { return currentHealth; }

  /// One hit by an enemy of kind `damager`: one point, whatever the kind.
  void GetDamage(EnemyType damager);
  void IncreaseHealth(int step) { currentHealth += step; }
  void SetHealth(int value) { currentHealth = value; }
  /// Records the death, raises OnDeath, asks for the lose call 0.7 s later and hides the creature.
  void Die();

 private:
  void ShowHit();

  bool isDead = false;
};

}  // namespace game
