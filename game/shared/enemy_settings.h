// The values a level gives each enemy kind: names (which are also their pool tags), speeds, ranges,
// periods, colours. Each tunable has its one default here, next to the inclusive limit the content reader
// holds it to (the constant of the same name with a `k`); enemies.json overrides the defaults per kind,
// and the enemy components start from them too. Distances are metres, times seconds, speeds metres per
// second.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/shared/enemy_type.h"
#include "game/shared/limit.h"

namespace game {

/// How any walking or driving enemy moves. [Limit: 0..50]
inline constexpr Limit kEnemySpeed{0, 50};

/// What shooters share: soldiers, heavy soldiers, paratroopers and cars.
struct ShotSettings {
  /// Closer than this (strictly), the shooter stops and attacks. [Limit: 0..100]
  float shotDistance = 6;
  static constexpr Limit kShotDistance{0, 100};
  /// Closer than this (strictly) when the attack begins, its shot is not fired. [Limit: 0..100]
  float stopShotDistance = 3;
  static constexpr Limit kStopShotDistance{0, 100};
  /// Seconds in range between two attacks. [Limit: 0.05..60]
  float attackPeriod = 1.5f;
  static constexpr Limit kAttackPeriod{0.05f, 60};
  /// [Limit: 0.1..200]
  float bulletSpeed = 12;
  static constexpr Limit kBulletSpeed{0.1f, 200};
};

struct CivilianSettings {
  std::string name = "Civilian";
  float speed = 3.5f;  ///< [Limit: kEnemySpeed]
  /// How far ahead of the civilian its flee point lies. [Limit: 0..100]
  float runawayDistance = 5;
  static constexpr Limit kRunawayDistance{0, 100};
  /// The escape distance of a civilian placed without a spawner's Init. [Limit: 1..1000]
  float destroyDistance = 25;
  static constexpr Limit kDestroyDistance{1, 1000};
  bool chaoticMovement = false;
  /// Two arms that go limp as a ragdoll when grabbed.
  bool ragdoll = true;
  /// Wear the outfits of the civilians' looks in turn instead of `color`.
  bool outfits = false;
  engine::Color color{0.95f, 0.75f, 0.45f, 1};
};

struct SoldierSettings {
  std::string name = "Soldier";
  EnemyType enemyType = EnemyType::Shooting;
  float speed = 3;  ///< [Limit: kEnemySpeed]
  ShotSettings shot;
  /// Heavy soldiers only: the second gun's period. [Limit: 0.05..60]
  float secondaryWeaponShotPeriod = 2;
  static constexpr Limit kSecondaryWeaponShotPeriod{0.05f, 60};
  /// The gun's local Euler angles while aiming; the walking pose points it down.
  engine::Vec3 attackRot{0, 0, 0};
  engine::Vec3 walkRot{35, 0, 0};
  engine::Color color{0.35f, 0.45f, 0.25f, 1};
};

/// The heavy soldier: slower, with a shorter period, in armour.
inline SoldierSettings HeavySoldierSettings() {
  SoldierSettings heavy;
  heavy.name = "HeavySoldier";
  heavy.enemyType = EnemyType::ShootingHeavy;
  heavy.speed = 2.5f;
  heavy.shot.attackPeriod = 1.2f;
  heavy.color = {0.3f, 0.3f, 0.35f, 1};
  return heavy;
}

/// The paratrooper: a soldier that a helicopter drops.
inline SoldierSettings ParatrooperSettings() {
  SoldierSettings trooper;
  trooper.name = "Paratrooper";
  trooper.enemyType = EnemyType::HelicopterTrooper;
  trooper.color = {0.35f, 0.4f, 0.55f, 1};
  return trooper;
}

struct MeleeSettings {
  std::string name = "Melee";
  float speed = 3.5f;  ///< [Limit: kEnemySpeed]
  /// [Limit: 0.05..60]
  float attackPeriod = 1;
  static constexpr Limit kAttackPeriod = ShotSettings::kAttackPeriod;
  /// Radius of the trigger volume whose contact with the creature starts the attack. [Limit: 0.1..10]
  float reach = 0.9f;
  static constexpr Limit kReach{0.1f, 10};
  engine::Color color{0.75f, 0.2f, 0.2f, 1};
};

/// The car shoots further, slower and with faster bullets than a soldier.
inline ShotSettings CarShotSettings() {
  ShotSettings shot;
  shot.shotDistance = 9;
  shot.attackPeriod = 2;
  shot.bulletSpeed = 14;
  return shot;
}

struct CarSettings {
  std::string name = "Car";
  float speed = 4.5f;  ///< [Limit: kEnemySpeed]
  ShotSettings shot = CarShotSettings();
  engine::Color color{0.2f, 0.35f, 0.8f, 1};
};

struct HelicopterSettings {
  std::string name = "Helicopter";
  float speed = 3;  ///< [Limit: kEnemySpeed]
  /// Closer than this to the creature, the helicopter hovers. [Limit: 0..100]
  float stopDistance = 6;
  static constexpr Limit kStopDistance{0, 100};
  /// Seconds between two dropped paratroopers. [Limit: 0.1..120]
  float spawnPeriod = 4;
  static constexpr Limit kSpawnPeriod{0.1f, 120};
  /// Height of the body above the ground; the ladder reaches the ground from any height. [Limit: 2..100]
  float flightHeight = 12;
  static constexpr Limit kFlightHeight{2, 100};
  engine::Color color{0.3f, 0.4f, 0.3f, 1};
};

}  // namespace game
