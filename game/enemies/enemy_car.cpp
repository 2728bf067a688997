/*
 * Each frame the car aims its turret, measures the distance to the creature and then either
 * attacks in place or drives after it. An attack runs from AttackLoop through Attack, which
 * samples direction and distance, to Shoot after the delay, which recoils and fires. CabinGrabbed
 * guards both movement branches, so Update gives a held car no new target.
 */
#include "game/enemies/enemy_car.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_agent.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"

namespace game {

void EnemyCar::Start() {
  Enemy::Start();
  if (weaponModel) startWeaponLocalPos = weaponModel->transform().localPosition();
  // Starts full so that the first frame in range attacks. Only AttackLoop adds to it, so time
  // spent out of range does not count toward the next shot.
  elapsedTime = shot.attackPeriod;
  if (agent) agent->SetTarget(playerTransform.get());
  if (tentacleTargetCabin) {
    tentacleTargetCabin->OnGrab.Add(*this, [this] {
      if (agent) agent->StopMove(true);
    });
  }
  if (tentacleTargetPlatform) tentacleTargetPlatform->OnGrab.Add(*this, [this] { ReportDeath(); });
}

bool EnemyCar::CabinGrabbed() const {
  return tentacleTargetCabin && tentacleTargetCabin->Grabbed();
}

void EnemyCar::Update() {
  engine::Transform* player = playerTransform.get();
  if (!player) return;
  if (weaponTransform) {
    engine::Quat aim = engine::math::LookRotation(player->position() - transform().position());
    aiming_.Restart(engine::Tweens::Rotate(*weaponTransform, aim, kTurretTurnDuration));
  }
  isAttacking = DistanceToPlayer() < shot.shotDistance;
  if (isAttacking) {
    AttackLoop();
    if (!CabinGrabbed() && agent) agent->StopMove(false);
  } else if (!CabinGrabbed() && agent) {
    agent->SetTarget(player);
  }
}

void EnemyCar::AttackLoop() {
  elapsedTime += world().time().deltaTime();
  if (elapsedTime > shot.attackPeriod) {
    Attack();
    // Reset even when no shot was asked for, as before the launch, so the next attempt comes a
    // full period later.
    elapsedTime = 0;
  }
}

void EnemyCar::Attack() {
  AwaitShotAtPlayer(kShotDelay,
                    [this](engine::Vec3 direction, float distance) { Shoot(direction, distance); });
}

void EnemyCar::Shoot(engine::Vec3 direction, float distance) {
  // Tests the distance sampled at the attack, not the present one: a creature that closes in
  // during the delay does not cancel the shot.
  if (distance < shot.stopShotDistance) return;
  Recoil();
  FireBullet(shotPosition, shot.bulletSpeed, direction);
  if (shotParticle) shotParticle->PlayStayOnPosition();
}

void EnemyCar::Recoil() {
  if (!weaponModel) return;
  engine::Transform& barrel = weaponModel->transform();
  engine::Tweens::Complete(barrel);
  // Taken from the stored start position, not the barrel's current one, so kicks do not add up:
  // with a rest z of 1 it goes to 0.8 and back to 1.
  float rest = startWeaponLocalPos.z;
  engine::Tweens::LocalMoveZ(barrel, rest - kRecoilDistance, kRecoilDuration).OnComplete([this, rest] {
    if (weaponModel) engine::Tweens::LocalMoveZ(weaponModel->transform(), rest, kRecoilDuration);
  });
}

}  // namespace game
