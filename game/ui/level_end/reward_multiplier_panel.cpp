/*
 * Runs the offer on three flags: videoAsked_ guards the request, paid_ the payout and closed_ the
 * exit. ShowPanel clears them and wires up the sweep, the reward button and the delayed decline
 * button. The video path pays first and closes after a delay, while the decline path closes at
 * once. Both end in Close, which hands control back to the caller.
 */
#include "game/ui/level_end/reward_multiplier_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "game/ads/interstitial_timer.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/economy/coin_animator.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/delay_handler.h"

namespace game::Templates::UI::RewardMultiplier {

void RewardMultiplierPanel::Awake() {
  if (noThanksButton) noThanksButton->gameObject().SetActive(false);
}

void RewardMultiplierPanel::ShowPanel(int rewardForCurrentLevel, std::function<void()> onPanelClosed) {
  InterstitialTimer::Instance().StopTimer();
  _onPanelClosed = std::move(onPanelClosed);
  videoAsked_ = paid_ = closed_ = false;
  if (multiplierIndicator) multiplierIndicator->gameObject().SetActive(true);
  _rewardForCurrentLevel = rewardForCurrentLevel;
  if (multiplierIndicator)
    multiplierIndicator->StartCount(*this, [this](int value) { UpdateMultiplierValue(value); });
  if (getRewardButton) ListenOnce(*getRewardButton, rewardListener_, [this] { TryMultiplyReward(); });
  DelayHandler::Instance().DelayedCallCoroutine(
      showNoThanksDelay, [this] { ShowNoThanksButton(); }, *this);
}

void RewardMultiplierPanel::ShowNoThanksButton() {
  // The delayed call can arrive after the offer is settled, and then the button stays hidden. A
  // video merely asked for does not block it, since declining must remain possible if no payout
  // comes.
  if (!noThanksButton || closed_ || paid_) return;
  noThanksButton->gameObject().SetActive(true);
  ListenOnce(*noThanksButton, noThanksListener_, [this] { GetNormalReward(); });
}

void RewardMultiplierPanel::ListenOnce(engine::Button& button, engine::EventHandle& handle,
                                       std::function<void()> listener) {
  button.onClick.RemoveListener(handle);
  handle = button.onClick.AddListener(*this, std::move(listener));
}

int RewardMultiplierPanel::ExtraCoins(int multiplier) const {
  // A reward of 40 at x5 gives 40 * 4 = 160 extra coins. The product is formed in 64 bits and
  // capped at the int maximum, and a multiplier of 0 or 1 gives 0.
  const int64_t extra = int64_t{std::max(_rewardForCurrentLevel, 0)} * std::max(multiplier - 1, 0);
  return static_cast<int>(std::min<int64_t>(extra, std::numeric_limits<int>::max()));
}

void RewardMultiplierPanel::UpdateMultiplierValue(int value) {
  // The payout uses this stored value, so the amount paid matches the text shown.
  _currentMultiplierValue = value;
  if (coinsText) coinsText->SetText("+" + std::to_string(ExtraCoins(value)));
}

void RewardMultiplierPanel::TryMultiplyReward() {
  if (videoAsked_ || closed_) return;
  videoAsked_ = true;
  if (getRewardButtonCanvas) {
    getRewardButtonCanvas->SetAlpha(0.5f);
    getRewardButtonCanvas->SetInteractable(false);
  }
  // Stopping the sweep freezes the multiplier at the tap; otherwise it would keep changing until
  // the video pays.
  if (multiplierIndicator) multiplierIndicator->StopCount();
  QuorvelAdsHelper::Instance().TryShowRewarded([this] { GetMultipliedReward(); });
}

void RewardMultiplierPanel::GetMultipliedReward() {
  if (paid_ || closed_) return;
  // Set before the wallet is touched, so a repeated video answer stops at the check above.
  paid_ = true;
  PlayerWallet::Instance().ChangeCurrency("Coin", ExtraCoins(_currentMultiplierValue));
  if (noThanksButton) noThanksButton->gameObject().SetActive(false);
  if (coinsMoveFrom)
    CoinAnimator::Instance().SpawnMovingCoins(*coinsMoveFrom, CurrencyViewer::Instance().CoinImage());
  DelayHandler::Instance().DelayedCallCoroutine(
      ShowCoinsDelay, [this] { Close(); }, *this);
}

void RewardMultiplierPanel::GetNormalReward() {
  if (closed_ || paid_) return;
  QuorvelAdsHelper::Instance().ShowInterstitial(true);
  Close();
}

void RewardMultiplierPanel::Close() {
  if (closed_) return;
  // Set before the callback runs, so a callback that calls Close again returns at once.
  closed_ = true;
  if (multiplierIndicator) multiplierIndicator->gameObject().SetActive(false);
  if (_onPanelClosed) _onPanelClosed();
}

}  // namespace game::Templates::UI::RewardMultiplier
