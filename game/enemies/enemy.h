// Enemy: the base of every opponent kind. It knows its kind, its movement wrapper and, once started, the
// creature it hunts or flees; it also gives the kinds their shared grab reaction and awaited attack steps.
//
//   class EnemyMelee : public Enemy { void Start() override { Enemy::Start(); ... } };
//   AwaitAttackStep(0.4f, [this] { LandBlow(); });   // real clock; dropped if this enemy went meanwhile
//
// An awaited attack step belongs to the enemy's current stay in play: it is dropped when the enemy has
// been destroyed (a scene load) or deactivated (eaten, escaped, given back to a pool) since it was asked
// for, so a reused pooled enemy never fires an old life's shot.
//
// The enemies of a world are listed in its SceneRoster<Enemy>; a kind that overrides Awake, OnEnable,
// OnDisable or OnDestroy calls Enemy's version in it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/creature/scene_roster_member.h"
#include "game/shared/enemy_type.h"

namespace game {

class EnemyAgent;

class Enemy : public SceneRosterMember<Enemy> {
 public:
  /// Authored: the movement wrapper on the same object.
  engine::Ref<EnemyAgent> agent;
  /// Authored: the kind, carried with every hit and every death report.
  game::EnemyType enemyType = game::EnemyType::Runaway;
  /// The creature's transform; found when the enemy starts (null when the scene has no creature).
  engine::Ref<engine::Transform> playerTransform;

  game::EnemyType EnemyType() const { return enemyType; }

 protected:
  /// The start-up step: finds the scene's creature. Kinds override it and call it first.
  void Start() override;
  void OnDisable() override;

  /// Stores the creature's transform in playerTransform; logs when the scene has none.
  void FindPlayer();
  /// The shared reaction to a grab: stop for good (agent disabled) and report the death.
  void StopAndReportDeath();
  /// Raises the hub's OnEnemyDeath with this enemy's kind, if anybody listens.
  void ReportDeath() const;
  /// Runs `step` after `delay` seconds of wall-clock time (DelayHandler::DelayedCallAsync), unless this
  /// enemy has been destroyed or deactivated by then.
  void AwaitAttackStep(float delay, std::function<void()> step);
  /// Straight-line distance to the creature (0 without one).
  float DistanceToPlayer() const;
  /// A shooter's attack: samples the flat direction to the creature and the distance now, and hands them
  /// to `shot` `delay` seconds later (an awaited attack step). Nothing before the try is launched.
  void AwaitShotAtPlayer(float delay, std::function<void(engine::Vec3 direction, float distance)> shot);
  /// A pooled "Bullet" made at the muzzle (this enemy's position without one) and sent along the flat
  /// `direction` at `speed`, carrying this enemy's kind as the culprit.
  void FireBullet(const engine::Ref<engine::Transform>& muzzle, float speed, engine::Vec3 direction) const;

 private:
  // Counts deactivations: an awaited step asked for in an earlier stay is stale.
  uint32_t stay_ = 0;
};

}  // namespace game
