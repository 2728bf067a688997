/*
 * Holds the steps from which enemy kinds build their behaviour: finding the creature, reporting a
 * death and delaying an attack. A shot passes through AwaitShotAtPlayer, which samples the aim,
 * then AwaitAttackStep, which holds it back, and then the kind's callback, which can call
 * FireBullet. FindPlayer has to run first, since without playerTransform no shot is asked for.
 */
#include "game/enemies/enemy.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "game/creature/player_movement.h"
#include "game/creature/scene_roster.h"
#include "game/enemies/bullet.h"
#include "game/enemies/enemy_agent.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"
#include "game/shared/object_pooler.h"

namespace game {

void Enemy::Start() {
  FindPlayer();
}

void Enemy::OnDisable() {
  // Makes pending steps stale: one asked for while stay_ was 0 finds 1 and is dropped, even if the
  // enemy is active again by then.
  ++stay_;
  SceneRosterMember<Enemy>::OnDisable();
}

void Enemy::FindPlayer() {
  if (auto* movement = SceneRoster<PlayerMovement>::Of(world()).FirstActive()) {
    playerTransform = movement->transform();
  } else {
    engine::Log::Warning("enemies: '" + name() + "' found no PlayerMovement in the scene; it stays idle");
  }
}

void Enemy::StopAndReportDeath() {
  if (agent) agent->StopMove(true);
  ReportDeath();
}

void Enemy::ReportDeath() const {
  Observer& hub = Observer::Instance();
  if (!hub.OnEnemyDeath.empty()) hub.OnEnemyDeath.Raise(enemyType);
}

void Enemy::AwaitAttackStep(float delay, std::function<void()> step) {
  uint32_t askedIn = stay_;
  // Naming this enemy as the target drops the call once it is destroyed, so `this` is safe inside.
  DelayHandler::Instance().DelayedCallAsync(
      delay,
      [this, askedIn, step = std::move(step)] {
        if (askedIn == stay_ && gameObject().activeInHierarchy()) step();
      },
      *this);
}

float Enemy::DistanceToPlayer() const {
  engine::Transform* player = playerTransform.get();
  // A result of 0 can also mean there is no creature, so a range test needs its own check of
  // playerTransform.
  return player ? engine::math::Distance(transform().position(), player->position()) : 0.0f;
}

void Enemy::AwaitShotAtPlayer(float delay, std::function<void(engine::Vec3, float)> shot) {
  if (!Observer::Instance().IsGameLaunched) return;
  engine::Transform* player = playerTransform.get();
  if (!player) return;
  engine::Vec3 direction = player->position() - transform().position();
  // Only the direction is flattened; the distance keeps the height. For an offset of (3, 4, 0) the
  // direction is (3, 0, 0) and the distance 5.
  direction.y = 0;
  float distance = DistanceToPlayer();
  AwaitAttackStep(delay, [shot = std::move(shot), direction, distance] { shot(direction, distance); });
}

void Enemy::FireBullet(const engine::Ref<engine::Transform>& muzzle, float speed,
                       engine::Vec3 direction) const {
  engine::Vec3 at = muzzle ? muzzle->position() : transform().position();
  engine::GameObject* made =
      ObjectPooler::Instance().SpawnObject(Bullet::kPoolTag, at, engine::math::Identity());
  if (Bullet* bullet = made ? made->GetComponent<Bullet>() : nullptr) {
    // Normalizing keeps the speed independent of range: an offset of (3, 0, 4) at speed 10 gives a
    // velocity of (6, 0, 8).
    bullet->Init(speed, engine::math::NormalizedOrZero(direction), enemyType);
  }
}

}  // namespace game
