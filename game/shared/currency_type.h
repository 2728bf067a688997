// The currencies. A currency is addressed everywhere by its value's name ("Coin", "Video", "Gem").
#pragma once

#include <string_view>

namespace game::Templates {

enum class CurrencyType {
  Coin = 0,
  /// Not held: a price in videos is paid by watching rewarded videos.
  Video = 1,
  Gem = 2,
};

/// The value's name ("Coin"); "Unknown" for a number that names no currency.
constexpr std::string_view ToString(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coin:
      return "Coin";
    case CurrencyType::Video:
      return "Video";
    case CurrencyType::Gem:
      return "Gem";
  }
  return "Unknown";
}

}  // namespace game::Templates
