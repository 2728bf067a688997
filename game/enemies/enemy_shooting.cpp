/*
 * Chooses each frame between chasing the player and attacking. Out of range, the agent's target is
 * renewed; in range, the agent stops, the body turns and the attack timer runs. An expired timer
 * schedules a delayed shot, which tests its own conditions when it finally runs. While the enemy
 * is grabbed, the per-frame work is skipped.
 */
#include "game/enemies/enemy_shooting.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/creature/audio_manager.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_agent.h"
#include "game/enemies/enemy_animator_params.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"

namespace game {

void EnemyShooting::Start() {
  Enemy::Start();
  if (agent) agent->SetTarget(playerTransform.get());
  if (tentacleTarget) tentacleTarget->OnGrab.Add(*this, [this] { StopAndReportDeath(); });
}

bool EnemyShooting::Grabbed() const {
  return tentacleTarget && tentacleTarget->Grabbed();
}

void EnemyShooting::Update() {
  if (Grabbed()) return;
  engine::Transform* player = playerTransform.get();
  if (!player) return;
  isAttacking = DistanceToPlayer() < shot.shotDistance;
  if (animator) {
    animator->SetBool(EnemyAnimatorParams::Shooting, isAttacking);
    if (agent) {
      animator->SetBool(EnemyAnimatorParams::Moving, agent->IsMoving());
      animator->SetFloat(EnemyAnimatorParams::Speed, agent->Speed());
    }
  }
  if (isAttacking) {
    AttackLoop();
    if (agent) agent->StopMove(false);
    facing_.Restart(engine::Tweens::Rotate(
        transform(), engine::math::LookRotation(player->position() - transform().position()), kFaceDuration));
  } else if (agent) {
    agent->SetTarget(player);
  }
}

void EnemyShooting::AttackLoop() {
  elapsedTime += world().time().deltaTime();
  // The comparison is strict and the surplus is dropped: with a period of 2 and frames of 0.5 s,
  // the attack comes at 2.5 s. Leaving range pauses the count without clearing it.
  if (elapsedTime > shot.attackPeriod) {
    Attack();
    elapsedTime = 0;
  }
}

void EnemyShooting::Attack() {
  AwaitShotAtPlayer(kShotDelay,
                    [this](engine::Vec3 direction, float distance) { Shoot(direction, distance); });
}

void EnemyShooting::Shoot(engine::Vec3 direction, float distance) {
  // Grabbed is asked again because the grab can come during the delay, after Update's own check
  // passed.
  if (distance < shot.stopShotDistance || Grabbed()) return;
  OnShot.Raise();
  FireBullet(shotPosition, shot.bulletSpeed, direction);
  if (shotParticle) shotParticle->PlayStayOnPosition();
  if (shotSound) AudioManager::Instance().Play(shotSound);
}

void EnemyShooting::ChangeWeapon(engine::Transform* newShotPosition, ParticleEmitter* newShotParticle,
                                 float newAttackPeriod) {
  shotPosition = newShotPosition;
  shotParticle = newShotParticle;
  shot.attackPeriod = newAttackPeriod;
  elapsedTime = 0;
}

}  // namespace game
