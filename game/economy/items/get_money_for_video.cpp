/*
 * Pays coins from the callback handed to the rewarded video helper, so a tap alone credits
 * nothing.
 */
#include "game/economy/items/get_money_for_video.h"

#include "engine/core/game_object.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/economy/coin_animator.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"

namespace game {

void GetMoneyForVideo::Awake() {
  if (button) button->onClick.AddListener(*this, [this] { TryGetMoneyForVideo(); });
}

void GetMoneyForVideo::TryGetMoneyForVideo() {
  // The callback may come after this button is destroyed; the ref then reads null and nothing is
  // paid.
  engine::Ref<GetMoneyForVideo> self(this);
  QuorvelAdsHelper::Instance().TryShowRewarded([self] {
    if (self) self->Pay();
  });
}

void GetMoneyForVideo::Pay() {
  if (coinsMoveFrom)
    CoinAnimator::Instance().SpawnMovingCoins(*coinsMoveFrom, CurrencyViewer::Instance().CoinImage());
  // The wallet is credited at once, without waiting for the coins to land, and also when no burst
  // start is set.
  Templates::PlayerWallet::Instance().ChangeCurrency("Coin", _moneyAmount);
  Observer& hub = Observer::Instance();
  if (!hub.OnShopBuy.empty()) hub.OnShopBuy.Raise("GetSoftRewarded", Templates::CurrencyType::Video);
}

}  // namespace game
