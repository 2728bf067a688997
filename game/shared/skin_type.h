// The creature's looks, in the order of the skin tables. The names appear in persisted keys and analytics.
#pragma once

#include <string_view>

namespace game {

enum class SkinType {
  Default = 0,
  Pink = 1,
  Steampunk = 2,
  Monster = 3,
};

/// How many looks there are: one slot each in the skin shop.
inline constexpr int kSkinTypeCount = 4;

/// The value's name ("Pink"); "Unknown" for a number that names no look.
constexpr std::string_view ToString(SkinType type) {
  switch (type) {
    case SkinType::Default:
      return "Default";
    case SkinType::Pink:
      return "Pink";
    case SkinType::Steampunk:
      return "Steampunk";
    case SkinType::Monster:
      return "Monster";
  }
  return "Unknown";
}

}  // namespace game
