// EnemyTemplates: the templates of every enemy kind, of the bullet and of the helicopter's wreck, and the
// pools a level needs for them. Enemy colliders sit on EnemyLayers::Enemy and bullets on EnemyLayers::Bullet.
// Each kind has its own shape and colour out of primitive renderers: people are capsules with a head sphere
// (soldiers carry a gun box, heavy soldiers an armour shell and a second gun), cars are boxes with a turret,
// helicopters a body, a tail and spinning rotors. How each part looks comes from the looks given (those of
// the content the level is built from; by default the shipped ones).
//
//   engine::Template soldier = EnemyTemplates::Soldier({});
//   pooler.pools.push_back(EnemyTemplates::PoolOf(soldier));   // pool tag = the template's name
//   pooler.pools.push_back(EnemyTemplates::PoolOf(EnemyTemplates::Bullet()));
//
// Every enemy root carries its kind's component, an EnemyAgent over a NavMeshAgent and a collider; all but
// the helicopter carry a TentacleTarget on the root. Enemies carry no enabled rigid body: everything they
// meet through triggers (tentacles, the creature, its detector, bullets) has one, and colliders without a
// body stay out of the broadphase queries. The car's body is switched on when its cabin is grabbed. The
// paratrooper's agent starts disabled (its descent enables it).
#pragma once

#include <memory>

#include "engine/core/template.h"
#include "game/content/looks.h"
#include "game/shared/enemy_settings.h"

namespace game {

class Pool;

class EnemyTemplates {
 public:
  static engine::Template Civilian(const CivilianSettings& settings,
                                   const EnemyLooks& looks = Looks::Shipped().enemies);
  static engine::Template Soldier(const SoldierSettings& settings,
                                  const EnemyLooks& looks = Looks::Shipped().enemies);
  /// Kind ShootingHeavy: its gun, then its armour, are grabbed before the soldier itself.
  static engine::Template HeavySoldier(const SoldierSettings& settings,
                                       const EnemyLooks& looks = Looks::Shipped().enemies);
  static engine::Template Melee(const MeleeSettings& settings,
                                const EnemyLooks& looks = Looks::Shipped().enemies);
  static engine::Template Car(const CarSettings& settings,
                              const EnemyLooks& looks = Looks::Shipped().enemies);
  static engine::Template Paratrooper(const SoldierSettings& settings,
                                      const EnemyLooks& looks = Looks::Shipped().enemies);
  /// Drops `paratrooper` copies.
  static engine::Template Helicopter(const HelicopterSettings& settings, const engine::Template& paratrooper,
                                     const EnemyLooks& looks = Looks::Shipped().enemies);
  static engine::Template HelicopterWreck(const EnemyLooks& looks = Looks::Shipped().enemies);
  /// Named "Bullet", the pool tag the shooters use.
  static engine::Template Bullet(const EnemyLooks& looks = Looks::Shipped().enemies);

  /// A pool of `source` tagged with its name.
  static std::shared_ptr<Pool> PoolOf(const engine::Template& source);
};

}  // namespace game
