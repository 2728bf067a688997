// Bursts of coin icons flying across the screen to the coin counter whenever coins are earned. The flight
// is decoration only: the caller credits the wallet itself. Coins come from the pooler's "CoinUI" pool.
//
//   CoinAnimator::Instance().SpawnMovingCoinsFromCenter(CurrencyViewer::Instance().CoinImage());
#pragma once

#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/events/event.h"
#include "game/framework/singleton.h"
#include "game/shared/economy_settings.h"

namespace game {

class CoinAnimator : public Singleton<CoinAnimator> {
 public:
  /// Seconds between two coins of a burst. [Limit: > 0]
  float spawnPeriod = EconomySettings{}.coinSpawnPeriod;
  /// Seconds of one coin's flight. [Limit: > 0]
  float lifeTime = EconomySettings{}.coinLifeTime;
  int coinsCount = EconomySettings{}.coinsPerBurst;
  /// Where bursts from the screen centre start.
  engine::Ref<engine::Transform> uiCenter;
  /// Raised as each flying coin reaches its end point (the counter bumps on it).
  engine::Event<> OnCoinLanded;

  /// The burst as a timed sequence: coinsCount coins, one every spawnPeriod, each flying from moveFrom to
  /// moveTo (positions read as each coin leaves) over lifeTime and going back to the pool afterwards.
  engine::Coroutine SpawnCoins(engine::Ref<engine::Transform> moveFrom,
                               engine::Ref<engine::Transform> moveTo);
  /// Runs SpawnCoins on this animator.
  void SpawnMovingCoins(engine::Transform& moveFrom, engine::Transform& moveTo);
  void SpawnMovingCoinsFromCenter(engine::Transform& moveTo);
};

}  // namespace game
