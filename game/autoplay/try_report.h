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
  /// The wallet once the try was reported (the multiplier's extra included).
  int coins = 0;
  int healthLeft = 0;
  /// Scaled game seconds from the start button to the end of the try.
  double gameSeconds = 0;
  std::string killer = "none";
  /// The upgrade levels the try was played with, by UpgradeType number (HP, EatTime, Count, Size).
  std::array<int, 4> upgrades{};
  /// The reward multiplier the finish screen showed last (0: no finish screen, or closed before it moved).
  int multiplier = 0;
  /// Coins the multiplier paid on top of the try's own (0 when the video was declined or did not pay).
  int extraCoins = 0;
  /// Coins the try earned: all the wallet took in from the start of the try to its report, the
  /// multiplier's extra included, whatever was spent meanwhile (`coins` is the balance, net of spending).
  int earned = 0;
};

}  // namespace game
