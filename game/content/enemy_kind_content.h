// One enemy kind as authored: a name (also its pool tag), which template builds it, and that template's
// values.
#pragma once

#include <string>

#include "game/shared/enemy_settings.h"

namespace game {

struct EnemyKindContent {
  enum class Type { Civilian, Soldier, HeavySoldier, Melee, Car, Helicopter, Paratrooper };

  std::string name;
  Type type = Type::Civilian;
  CivilianSettings civilian;
  /// Soldiers, heavy soldiers and paratroopers.
  SoldierSettings soldier;
  MeleeSettings melee;
  CarSettings car;
  HelicopterSettings helicopter;
  /// Helicopters: the kind they drop.
  std::string paratrooperKind;
};

}  // namespace game
