// EnemyMelee: the close-combat fighter. It walks up to the creature; while its trigger volume touches
// something with Health it stands and strikes every attackPeriod (the first strike on the next frame), and
// each blow lands 0.4 s after its strike on the real clock: the hit effect plays, and the creature loses a
// point if it is still in contact.
//
// Contacts with objects without Health (tentacles, other enemies) are ignored, and so is every contact
// change once the fighter is grabbed: a blow already struck still lands.
#pragma once

#include "engine/core/ref.h"
#include "game/enemies/enemy.h"
#include "game/shared/enemy_settings.h"

namespace engine {
class Animator;
}

namespace game {

class Health;
class ParticleEmitter;
class TentacleTarget;

class EnemyMelee : public Enemy {
 public:
  /// Delay between a strike and its blow landing.
  static constexpr float kBlowDelay = 0.4f;

  float attackPeriod = MeleeSettings{}.attackPeriod;
  engine::Ref<ParticleEmitter> hitParticle;
  engine::Ref<TentacleTarget> tentacleTarget;
  engine::Ref<engine::Animator> animator;
  bool isAttacking = false;
  float elapsedTime = 0;
  /// The health being touched, or null.
  engine::Ref<Health> playerHealth;

 protected:
  void Start() override;
  void Update() override;
  /// Leaving play drops the contact (no exit call comes for it): a reused fighter starts afresh.
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  virtual void AttackLoop();

 private:
  bool Grabbed() const;
  void Strike();
  void LandBlow();
};

}  // namespace game
