/*
 * Redraws the counter from the wallet on each change event, and once at start because no event may
 * have come yet.
 */
#include "game/economy/currency_viewer.h"

#include "game/economy/player_wallet.h"

namespace game {

void CurrencyViewer::Start() {
  Templates::PlayerWallet::Instance().OnCurrencyChanged.Add(*this, [this] { UpdateCoinsTextInstantly(); });
  UpdateCoinsTextInstantly();
}

void CurrencyViewer::UpdateCoinsTextInstantly() {
  if (!coinsText) return;
  coinsText->SetText(std::to_string(Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin")));
}

}  // namespace game
