/*
 * Waits for the hub's win or lose event, shows a panel after a delay, and turns the button press
 * into the hub event that loads the next scene or restarts this one. `won_` is set as soon as the
 * try ends and picks both the panel's texts and that event.
 */
#include "game/scenes/try_end_prompt.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/economy/player_wallet.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"

namespace game {

void TryEndPrompt::Start() {
  if (panel) panel->SetActive(false);
  Observer& hub = Observer::Instance();
  hub.OnWinLevel.Add(*this, [this] { ShowLater(true); });
  hub.OnLoseLevel.Add(*this, [this] { ShowLater(false); });
  if (button) button->onClick.AddListener(*this, [this] { Continue(); });
  if (bonusButton) {
    bonusButton->gameObject().SetActive(false);
    bonusButton->onClick.AddListener(*this, [this] { TakeBonus(); });
  }
}

bool TryEndPrompt::bonusOffered() const {
  return shown() && bonusButton && bonusButton->gameObject().activeSelf();
}

void TryEndPrompt::TakeBonus() {
  if (!bonusOffered() || answered_) return;
  // One video per try: the offer goes as soon as it is taken, so a second tap asks for nothing.
  bonusButton->gameObject().SetActive(false);
  // Captured by value and without `this`, so the payment does not depend on the prompt still
  // existing when the callback runs.
  const int coins = bonusCoins_;
  QuorvelAdsHelper::Instance().TryShowRewarded(
      [coins] { Templates::PlayerWallet::Instance().IncreaseCurrency("Coin", coins); });
}

bool TryEndPrompt::shown() const {
  return panel && panel->activeInHierarchy();
}

void TryEndPrompt::ShowLater(bool won) {
  won_ = won;
  DelayHandler::Instance().DelayedCallCoroutineRealtime(
      showDelay,
      [this] {
        if (title) title->SetText(won_ ? "LEVEL COMPLETE" : "OUT OF HEALTH");
        if (caption) caption->SetText(won_ ? "NEXT LEVEL" : "TRY AGAIN");
        if (panel) panel->SetActive(true);
        // Read when the panel appears, not when the try ends; a count of 0 gives no offer even
        // after a win.
        bonusCoins_ = Observer::Instance().EatenCount();
        if (bonusButton) bonusButton->gameObject().SetActive(won_ && bonusCoins_ > 0);
        if (bonusCaption) bonusCaption->SetText("+" + std::to_string(bonusCoins_) + " COINS: WATCH A VIDEO");
      },
      *this);
}

void TryEndPrompt::Continue() {
  // One answer per prompt: nothing here resets `answered_`, and once it is set TakeBonus does
  // nothing either.
  if (answered_) return;
  answered_ = true;
  Observer& hub = Observer::Instance();
  if (won_) {
    hub.OnLoadNextScene.Raise();
  } else {
    hub.OnRestartScene.Raise();
  }
}

}  // namespace game
