/*
 * Trigger contact switches the fighter between walking and striking: OnTriggerEnter stores the
 * touched Health and sets isAttacking, and OnTriggerExit clears both. While isAttacking holds,
 * Update runs AttackLoop, which calls Strike once per period. Strike starts the animation, and
 * LandBlow follows after the delay.
 */
#include "game/enemies/enemy_melee.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/creature/health.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_agent.h"
#include "game/enemies/enemy_animator_params.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"

namespace game {

void EnemyMelee::Start() {
  Enemy::Start();
  if (agent) agent->SetTarget(playerTransform.get());
  if (tentacleTarget) tentacleTarget->OnGrab.Add(*this, [this] { StopAndReportDeath(); });
}

bool EnemyMelee::Grabbed() const {
  return tentacleTarget && tentacleTarget->Grabbed();
}

void EnemyMelee::Update() {
  if (Grabbed()) return;
  if (animator && agent) {
    animator->SetBool(EnemyAnimatorParams::Moving, agent->IsMoving());
    animator->SetFloat(EnemyAnimatorParams::Speed, agent->Speed());
  }
  if (isAttacking) {
    AttackLoop();
    // Passing false keeps the agent enabled, so SetTarget can get the fighter walking again once
    // contact ends.
    if (agent) agent->StopMove(false);
  } else if (agent) {
    agent->SetTarget(playerTransform.get());
  }
}

void EnemyMelee::AttackLoop() {
  elapsedTime += world().time().deltaTime();
  if (elapsedTime > attackPeriod) {
    Strike();
    elapsedTime = 0;
  }
}

void EnemyMelee::Strike() {
  // A strike before the launch is dropped, not postponed, because AttackLoop resets the timer
  // either way.
  if (!Observer::Instance().IsGameLaunched || Grabbed()) return;
  if (animator) animator->SetTrigger(EnemyAnimatorParams::Attack);
  AwaitAttackStep(kBlowDelay, [this] { LandBlow(); });
}

void EnemyMelee::LandBlow() {
  if (hitParticle) hitParticle->PlayStayOnPosition();
  if (Health* health = playerHealth.get()) health->GetDamage(enemyType);
}

void EnemyMelee::OnDisable() {
  // The base version makes a pending blow stale, so a fighter put back into play does not land it.
  Enemy::OnDisable();
  playerHealth.Reset();
  isAttacking = false;
  elapsedTime = 0;
}

void EnemyMelee::OnTriggerEnter(engine::Collider& other) {
  if (Grabbed()) return;
  Health* health = other.gameObject().GetComponent<Health>();
  if (!health) return;
  isAttacking = true;
  playerHealth = health;
  // Fills the timer, so any positive deltaTime in the next Update exceeds the period and strikes.
  elapsedTime = attackPeriod;
}

void EnemyMelee::OnTriggerExit(engine::Collider& other) {
  // Losing touch with an object without Health must not end the attack, since the creature may
  // still be in contact.
  if (Grabbed() || !other.gameObject().GetComponent<Health>()) return;
  playerHealth.Reset();
  isAttacking = false;
  elapsedTime = 0;
}

}  // namespace game
