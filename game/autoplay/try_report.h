// What happened in one try, as the built-in player saw it end.
#pragma once

#include <array>
#include <string>

namespace game {

struct TryReport {
  /// Counted from 1 over the whole run.
  int tryNumber = 0;
  /// The level number shown to the player.
  int displayLevel = 1;
  std::string sceneName;
  bool won = false;
  int eaten = 0;
  int quota = 0;
  int coins = 0;
  int healthLeft = 0;
  /// Scaled game seconds from the start button to the end of the try.
  double gameSeconds = 0;
  std::string killer = "none";
  /// The upgrade levels the try was played with, by UpgradeType number (HP, EatTime, Count, Size).
  std::array<int, 4> upgrades{};
};

}  // namespace game
