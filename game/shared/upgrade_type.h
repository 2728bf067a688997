// The four upgrades of the creature. Each name is also the preference key of that upgrade's level.
#pragma once

#include <string_view>

namespace game {

enum class UpgradeType {
  HP = 0,
  EatTime = 1,
  Count = 2,
  Size = 3,
};

/// The value's name ("EatTime"); "Unknown" for a number that names no upgrade.
constexpr std::string_view ToString(UpgradeType type) {
  switch (type) {
    case UpgradeType::HP:
      return "HP";
    case UpgradeType::EatTime:
      return "EatTime";
    case UpgradeType::Count:
      return "Count";
    case UpgradeType::Size:
      return "Size";
  }
  return "Unknown";
}

}  // namespace game
