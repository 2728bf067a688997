/*
 * Sends pooled coin icons from one point to another, spaced out by a coroutine. Both public entry
 * points end in SpawnCoins, which runs on after they return; it therefore holds refs to the end
 * points and tests them before each coin.
 */
#include "game/economy/coin_animator.h"

#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/shared/object_pooler.h"

namespace game {

engine::Coroutine CoinAnimator::SpawnCoins(engine::Ref<engine::Transform> moveFrom,
                                           engine::Ref<engine::Transform> moveTo) {
  for (int i = 0; i < coinsCount; ++i) {
    // The burst ends quietly if its end points went away (a panel closed, the scene changed).
    if (!moveFrom || !moveTo) co_return;
    engine::GameObject* coin = ObjectPooler::Instance().SpawnObject("CoinUI");
    // When the pool gives no coin, that turn is skipped but its wait is kept, so the burst's
    // rhythm stays the same.
    if (coin) {
      coin->transform().SetParent(&transform());
      coin->transform().SetPosition(moveFrom->position());
      engine::Ref<CoinAnimator> self(this);
      engine::Tweens::Move(coin->transform(), moveTo->position(), lifeTime).OnComplete([self] {
        if (self) self->OnCoinLanded.Raise();
      });
      // The return delay equals the flight time, so the coin stays out of the pool while it flies.
      ObjectPooler::Instance().DelayedReturnObject(*coin, coin->name(), lifeTime);
    }
    co_await engine::WaitForSeconds{spawnPeriod};
  }
}

void CoinAnimator::SpawnMovingCoins(engine::Transform& moveFrom, engine::Transform& moveTo) {
  StartCoroutine(SpawnCoins(moveFrom, moveTo));
}

void CoinAnimator::SpawnMovingCoinsFromCenter(engine::Transform& moveTo) {
  if (!uiCenter) {
    engine::Log::Warning("CoinAnimator on '" + name() + "' has no screen centre to start coins from");
    return;
  }
  SpawnMovingCoins(*uiCenter, moveTo);
}

}  // namespace game
