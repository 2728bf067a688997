/*
 * Gathers the purchases of its buttons into one path: sound and haptics first, then the track
 * alone for the creature, then track and currency on the hub.
 */
#include "game/economy/upgrades/upgrade_selector.h"

#include "game/creature/audio_manager.h"
#include "game/creature/vibration_manager.h"
#include "game/economy/upgrades/upgrade_button.h"
#include "game/framework/observer.h"

namespace game {

void UpgradeSelector::Start() {
  for (const engine::Ref<UpgradeButton>& button : buttons) {
    if (!button) continue;
    button->OnUpgrade.Add(
        *this, [this](UpgradeType type, Templates::CurrencyType currency) { SendUpgrade(type, currency); });
  }
}

void UpgradeSelector::SendUpgrade(UpgradeType type, Templates::CurrencyType currencyType) {
  AudioManager::Instance().PlayButtonSound();
  // The haptics switch is honoured by the vibration manager.
  VibrationManager::Instance().Pop();
  // Precedes the hub's event, so PlayerUpgrade applies the level before hub listeners are told.
  OnUpgrade.Raise(type);
  Observer& hub = Observer::Instance();
  if (!hub.OnUpgrade.empty()) hub.OnUpgrade.Raise(type, currencyType);
}

}  // namespace game
