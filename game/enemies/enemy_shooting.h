// EnemyShooting: the soldier (kinds Shooting and ShootingHeavy). It walks up to the creature, stops and
// faces it inside shot.shotDistance, and attacks every shot.attackPeriod spent in range: the shot follows 0.3
// s later on the real clock, aimed along the ground where the creature stood at the attack, and is held back
// when the creature was closer than shot.stopShotDistance or the soldier has been grabbed meanwhile.
//
//   soldier.OnShot.Add(*this, [this] { Kick(); });            // each fired shot, before the bullet
//   soldier.ChangeWeapon(muzzle2, flash2, 2.0f);               // second gun: the timer starts again
//
// The walk and the attack timer run before the try starts; only the attack itself waits for it.
#pragma once

#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/math/math.h"
#include "game/enemies/enemy.h"
#include "game/enemies/restarted_tween.h"
#include "game/shared/enemy_settings.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class ParticleEmitter;
class TentacleTarget;

class EnemyShooting : public Enemy {
 public:
  /// Delay between an attack and its shot.
  static constexpr float kShotDelay = 0.3f;
  /// Seconds the soldier takes to turn toward the creature (restarted every frame in range).
  static constexpr float kFaceDuration = 0.3f;

  engine::Ref<ParticleEmitter> shotParticle;
  engine::Ref<TentacleTarget> tentacleTarget;
  engine::Ref<engine::Transform> shotPosition;
  engine::Ref<engine::Animator> animator;
  /// When the soldier attacks and fires (see ShotSettings).
  ShotSettings shot;
  engine::Ref<engine::AudioSource> shotSound;
  /// Seconds spent in range since the last attack.
  float elapsedTime = 0;
  bool isAttacking = false;

  /// Raised at each fired shot, before the bullet is made.
  engine::Event<> OnShot;

  bool IsAttacking() const { return isAttacking; }
  /// Takes a new muzzle, flash and period; the next attack comes a full new period later.
  void ChangeWeapon(engine::Transform* newShotPosition, ParticleEmitter* newShotParticle,
                    float newAttackPeriod);

 protected:
  void Start() override;
  void Update() override;
  virtual void AttackLoop();
  virtual void Attack();

  bool Grabbed() const;

 private:
  void Shoot(engine::Vec3 direction, float distance);

  RestartedTween facing_;
};

}  // namespace game
