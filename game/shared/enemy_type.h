// The kinds of grabbable opponent. Their names are what analytics and the death culprit carry.
#pragma once

#include <string_view>

namespace game {

enum class EnemyType {
  Runaway = 0,
  Melee = 1,
  Shooting = 2,
  ShootingHeavy = 3,
  Car = 4,
  Helicopter = 5,
  HelicopterTrooper = 6,
};

/// The value's name ("Shooting", "Car"); "Unknown" for a number that names no kind.
constexpr std::string_view ToString(EnemyType type) {
  switch (type) {
    case EnemyType::Runaway:
      return "Runaway";
    case EnemyType::Melee:
      return "Melee";
    case EnemyType::Shooting:
      return "Shooting";
    case EnemyType::ShootingHeavy:
      return "ShootingHeavy";
    case EnemyType::Car:
      return "Car";
    case EnemyType::Helicopter:
      return "Helicopter";
    case EnemyType::HelicopterTrooper:
      return "HelicopterTrooper";
  }
  return "Unknown";
}

}  // namespace game
