// The values a level gives each enemy kind: names (which are also their pool tags), speeds, ranges,
// periods, looks. The levels' content fills these; the defaults play well on their own.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/shared/enemy_type.h"

namespace game {

struct CivilianSettings {
  std::string name = "Civilian";
  float speed = 3.5f;
  float runawayDistance = 5;
  /// The escape distance of a civilian placed without a spawner's Init.
  float destroyDistance = 25;
  bool chaoticMovement = false;
  /// Two arms that go limp as a ragdoll when grabbed.
  bool ragdoll = true;
  engine::Color color{0.95f, 0.75f, 0.45f, 1};
};

struct SoldierSettings {
  std::string name = "Soldier";
  EnemyType enemyType = EnemyType::Shooting;
  float speed = 3;
  float shotDistance = 6;
  float stopShotDistance = 3;
  float attackPeriod = 1.5f;
  float bulletSpeed = 12;
  /// Heavy soldiers only: the second gun's period.
  float secondaryWeaponShotPeriod = 2;
  /// The gun's local Euler angles while aiming; the walking pose points it down.
  engine::Vec3 attackRot{0, 0, 0};
  engine::Vec3 walkRot{35, 0, 0};
  engine::Color color{0.35f, 0.45f, 0.25f, 1};
};

/// The heavy soldier: slower, with a longer period, in armour.
inline SoldierSettings HeavySoldierSettings() {
  SoldierSettings heavy;
  heavy.name = "HeavySoldier";
  heavy.enemyType = EnemyType::ShootingHeavy;
  heavy.speed = 2.5f;
  heavy.attackPeriod = 1.2f;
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
  float speed = 3.5f;
  float attackPeriod = 1;
  /// Radius of the trigger volume whose contact with the creature starts the attack.
  float reach = 0.9f;
  engine::Color color{0.75f, 0.2f, 0.2f, 1};
};

struct CarSettings {
  std::string name = "Car";
  float speed = 4.5f;
  float shotDistance = 9;
  float stopShotDistance = 3;
  float attackPeriod = 2;
  float bulletSpeed = 14;
  engine::Color color{0.2f, 0.35f, 0.8f, 1};
};

struct HelicopterSettings {
  std::string name = "Helicopter";
  float speed = 3;
  float stopDistance = 6;
  float spawnPeriod = 4;
  /// Height of the body above the ground (the ladder reaches 12 below it).
  float flightHeight = 12;
  engine::Color color{0.3f, 0.4f, 0.3f, 1};
};

}  // namespace game
