/*
 * The stored level is the one source of truth, and the price table is indexed by level: element L
 * holds the price of reaching level L. UpdateButton picks one of three states from the level and
 * the coins, and each state installs its own click action or none. A click leads to Upgrade
 * directly or by way of a video. Upgrade checks everything again before it charges, stores the
 * level and raises OnUpgrade, then redraws.
 */
#include "game/economy/upgrades/upgrade_button.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/economy/player_wallet.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/economy/upgrades/player_progress.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/localized_text.h"

namespace game {

using Templates::CurrencyType;

namespace {
const engine::Color kActiveColor{1, 1, 1, 1};
const engine::Color kInactiveColor{0.5f, 0.5f, 0.5f, 0.5f};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void UpgradeButton::Awake() {
  if (auto* name = gameObject().GetComponentInChildren<engine::Text>(true)) {
    const std::string track(ToString(upgradeType));
    Quorvel::Tessel::LocalizedText::Show(*name, "upgrade_" + track, {}, track);
  }
  button = GetComponent<engine::Button>();
  Init();
  UpdateButton();
  Observer::Instance().OnStartGame.Add(*this, [this] { gameObject().SetActive(false); });
  Templates::PlayerWallet::Instance().OnCurrencyChanged.Add(*this, [this] { OnCoinsChanged(); });
}

void UpgradeButton::OnCoinsChanged() {
  // The button is hidden once the try starts, so coins earned during the run need no redraw.
  if (Observer::Instance().IsGameLaunched) return;
  if (button) button->onClick.RemoveAllListeners();
  Init();
  UpdateButton();
}

int UpgradeButton::StoredLevel() const {
  return GameConstants::Instance().GetUpgradeLevelOf(upgradeType);
}

const std::vector<UpgradeProgressionStep>& UpgradeButton::UpgradeProgression() const {
  return PlayerProgress::Instance().ProgressionData().UpgradeProgression(upgradeType);
}

int UpgradeButton::CostOf(int level) const {
  const std::vector<UpgradeProgressionStep>& table = UpgradeProgression();
  return level >= 0 && level < static_cast<int>(table.size()) ? table[static_cast<size_t>(level)].cost : 0;
}

void UpgradeButton::Init() {
  int next = StoredLevel() + 1;
  // At the last level there is no next price, and nextUpgradeCost keeps its earlier value.
  if (next < static_cast<int>(UpgradeProgression().size())) nextUpgradeCost = CostOf(next);
}

// A table of 5 elements ends at level 4. An empty table makes level 0 the maximum already, so
// nothing is sold.
bool UpgradeButton::IsMaxLevel(int currentLevel) const {
  return currentLevel >= static_cast<int>(UpgradeProgression().size()) - 1;
}

bool UpgradeButton::EnoughMoney(int value) const {
  return Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin") >= value;
}

void UpgradeButton::UpdateButton() {
  int level = StoredLevel();
  if (IsMaxLevel(level)) {
    SetButtonIsMaxLevel();
    return;
  }
  nextUpgradeCost = CostOf(level + 1);
  if (levelText) {
    // The text names the level on offer, not the one held: stored level 0 shows "Level 1" with the
    // cost of element 1.
    const std::string shown = std::to_string(level + 1);
    Quorvel::Tessel::LocalizedText::Show(*levelText, "upgrade_level", {shown}, "Level " + shown);
  }
  if (costText) costText->SetText(std::to_string(nextUpgradeCost));
  // At a price of 50, 50 coins still offer the coin purchase and 49 switch to the video.
  if (!EnoughMoney(nextUpgradeCost) || alreadyUpgradedForCoinsTwice) {
    SetButtonAsFree();
  } else {
    SetButtonActiveMoney();
  }
}

void UpgradeButton::SetLook(bool interactable, bool showCost, bool showFree) {
  if (button) button->SetInteractable(interactable);
  if (auto* image = GetComponent<engine::Image>())
    image->SetColor(interactable ? kActiveColor : kInactiveColor);
  if (costText) costText->gameObject().SetActive(showCost);
  SetShown(freeText, showFree);
}

void UpgradeButton::Bind(std::function<void()> action) {
  if (!button) return;
  // Each redraw binds again; without the removal, actions would pile up and one tap could buy
  // several levels.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(*this, std::move(action));
}

void UpgradeButton::SetButtonIsMaxLevel() {
  // Goes first, as it clears the click action and hides the cost and the marker; only the text is
  // left to set.
  SetButtonInactive();
  if (levelText) Quorvel::Tessel::LocalizedText::Show(*levelText, "upgrade_max", {}, kMaxText);
}

void UpgradeButton::SetButtonInactive() {
  if (button) button->onClick.RemoveAllListeners();
  SetLook(false, false, false);
}

void UpgradeButton::SetButtonActiveMoney() {
  SetLook(true, true, false);
  Bind([this] { Upgrade(CurrencyType::Coin); });
}

void UpgradeButton::SetButtonAsFree() {
  SetLook(true, false, true);
  Bind([this] { ShowAds(); });
}

void UpgradeButton::ShowAds() {
  // The button may be gone by the time the video ends, so the callback tests this Ref first.
  engine::Ref<UpgradeButton> self(this);
  QuorvelAdsHelper::Instance().TryShowRewarded([self] {
    if (!self) return;
    self->Upgrade(CurrencyType::Video);
    self->UpdateButton();
  });
}

void UpgradeButton::Upgrade(CurrencyType currencyType) {
  // Read anew, because the level may have changed since the click was bound or the video was
  // requested.
  int level = StoredLevel();
  // A video watched after the track filled up, or a coin tap the button no longer offers, buys nothing.
  if (IsMaxLevel(level)) {
    UpdateButton();
    return;
  }
  if (currencyType == CurrencyType::Coin) {
    int cost = CostOf(level + 1);
    if (alreadyUpgradedForCoinsTwice || !EnoughMoney(cost)) {
      UpdateButton();
      return;
    }
    Templates::PlayerWallet::Instance().DecreaseCurrency("Coin", cost);
    // The second coin purchase sets the flag, so the third level on this button takes a video.
    // Video purchases are not counted.
    if (++coinUpgradeCount >= kCoinPurchasesPerVisit) alreadyUpgradedForCoinsTwice = true;
  }
  GameConstants::Instance().SetUpgradeLevelOf(upgradeType, level + 1);
  // The level is already stored when listeners hear of it; by way of UpgradeSelector,
  // PlayerUpgrade then applies it to the creature.
  if (!OnUpgrade.empty()) OnUpgrade.Raise(upgradeType, currencyType);
  // Comes last so that text, price and click action match the new level; a redraw during the
  // charge still saw the old one.
  UpdateButton();
}

}  // namespace game
