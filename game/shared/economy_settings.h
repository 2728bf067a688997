// The economy's tunables: the coins of a fresh wallet and the coin flight of each burst. Each has its one
// default here, next to the inclusive limit the content reader holds it to; game.json overrides them and
// the wallet and the coin animator start from them too.
#pragma once

#include "game/shared/limit.h"

namespace game {

struct EconomySettings {
  /// Coins a player owns while no coin amount is stored. [Limit: 0..1000000000]
  int defaultCoins = 0;
  static constexpr IntLimit kDefaultCoins{0, 1000000000};
  /// Seconds between two coins of a burst. [Limit: 0.001..5]
  float coinSpawnPeriod = 0.05f;
  static constexpr Limit kCoinSpawnPeriod{0.001f, 5};
  /// Seconds each coin flies. [Limit: 0.01..10]
  float coinLifeTime = 0.6f;
  static constexpr Limit kCoinLifeTime{0.01f, 10};
  /// Coins of one burst. [Limit: 0..50]
  int coinsPerBurst = 4;
  static constexpr IntLimit kCoinsPerBurst{0, 50};
};

}  // namespace game
