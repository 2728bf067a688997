/*
 * Spends coins on the pre-play screen through the screen's own buttons, with at most one tap per
 * Tick. EnterScene resets the per-visit state, then Tick is called until it returns false. A Tick
 * waits out the pause set by the last Tap, carries on a skin purchase already under way, and
 * otherwise asks Choose for an upgrade button; under Balanced, BuySkin follows when Choose finds
 * none. Buttons are looked up afresh for every choice, so only the skin slot is kept between
 * ticks.
 */
#include "game/autoplay/upgrade_shopper.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/economy/player_wallet.h"
#include "game/economy/skin_shop/skin_button.h"
#include "game/economy/skin_shop/skin_shop.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/economy/upgrades/player_progress.h"
#include "game/economy/upgrades/upgrade_button.h"

namespace game {

namespace {

bool Offered(const UpgradeButton& button) {
  return button.button && button.button->IsInteractable();
}

// Offered comes first, so a button that cannot be pressed counts neither for video nor for coins.
bool ForVideo(const UpgradeButton& button) {
  return Offered(button) && button.freeText && button.freeText->activeSelf();
}

bool ForCoins(const UpgradeButton& button) {
  return Offered(button) && !ForVideo(button);
}

}  // namespace

std::optional<SpendRule> SpendRuleNamed(std::string_view name) {
  if (name == "none") return SpendRule::None;
  if (name == "greedy") return SpendRule::Greedy;
  if (name == "balanced") return SpendRule::Balanced;
  return std::nullopt;
}

void UpgradeShopper::EnterScene() {
  videoTaken_ = false;
  done_ = false;
  skinTried_ = false;
  shop_ = Shop::Closed;
  slot_ = nullptr;
  nextTap_ = 0;
}

// True means keep calling, even when the call only waited for nextTap_. Once done_ is set, the
// answer stays false until EnterScene.
bool UpgradeShopper::Tick(engine::World& world) {
  if (rule_ == SpendRule::None || done_) return false;
  if (world.time().unscaledTime() < nextTap_) return true;
  if (shop_ != Shop::Closed) return BuySkin(world);
  if (UpgradeButton* button = Choose(world)) {
    if (ForVideo(*button)) videoTaken_ = true;
    Tap(world, *button->button, kTapInterval);
    return true;
  }
  if (rule_ == SpendRule::Balanced && BuySkin(world)) return true;
  done_ = true;
  return false;
}

// Strict comparisons after the sort give ties to the lowest upgradeType: greedy costs 50, 30, 30
// pick the second button, and so do balanced levels 3, 2, 2, 4.
UpgradeButton* UpgradeShopper::Choose(engine::World& world) const {
  std::vector<UpgradeButton*> buttons = world.FindObjectsOfType<UpgradeButton>();
  std::sort(buttons.begin(), buttons.end(),
            [](const UpgradeButton* a, const UpgradeButton* b) { return a->upgradeType < b->upgradeType; });
  UpgradeButton* chosen = nullptr;
  if (rule_ == SpendRule::Greedy) {
    for (UpgradeButton* button : buttons) {
      if (ForCoins(*button) && (!chosen || button->nextUpgradeCost < chosen->nextUpgradeCost))
        chosen = button;
    }
    return chosen;
  }
  // A screen without upgrade buttons has nothing to buy (and may have no GameConstants either).
  const auto* constants = world.FindObjectOfType<GameConstants>();
  if (!constants) return nullptr;
  for (UpgradeButton* button : buttons) {
    if (!Offered(*button)) continue;
    if (!chosen ||
        constants->GetUpgradeLevelOf(button->upgradeType) < constants->GetUpgradeLevelOf(chosen->upgradeType))
      chosen = button;
  }
  if (!chosen) return nullptr;
  if (ForCoins(*chosen)) return chosen;
  // With the video already taken, nothing is chosen; going on to a higher track would widen the
  // gap between levels.
  return videoTaken_ ? nullptr : chosen;
}

// Does one step per call: open the panel, tap the slot, close the panel. skinTried_ allows one
// pass per scene, so after closing the next call returns false and Tick can finish.
bool UpgradeShopper::BuySkin(engine::World& world) {
  auto* shop = world.FindObjectOfType<SkinShop>();
  const auto* constants = world.FindObjectOfType<GameConstants>();
  if (!shop || !shop->openButton || !constants) return false;
  switch (shop_) {
    case Shop::Closed: {
      if (skinTried_) return false;
      skinTried_ = true;
      const int coins = Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin");
      const SkinProgression& table = PlayerProgress::Instance().SkinProgression();
      const SkinProgressionStep* cheapest = nullptr;
      for (const engine::Ref<SkinButton>& slot : shop->skinButtons) {
        const SkinProgressionStep* step = slot ? table.Step(slot->Type()) : nullptr;
        if (!step || step->rewardedUnlock || step->cost > coins || constants->IsSkinUnlocked(step->skinType))
          continue;
        // slot_ changes together with cheapest, so the slot tapped later is the one whose cost
        // won.
        if (!cheapest || step->cost < cheapest->cost) {
          cheapest = step;
          slot_ = slot;
        }
      }
      if (!cheapest) return false;
      Tap(world, *shop->openButton, kPanelWait);
      shop_ = Shop::Opening;
      return true;
    }
    case Shop::Opening:
      if (slot_ && slot_->button) Tap(world, *slot_->button, kTapInterval);
      shop_ = Shop::Closing;
      return true;
    case Shop::Closing:
      Tap(world, *shop->openButton, kPanelWait);
      shop_ = Shop::Closed;
      return true;
  }
  return false;
}

void UpgradeShopper::Tap(engine::World& world, const engine::Component& element, double wait) {
  engine::UiDriver(world).Tap(element);
  nextTap_ = world.time().unscaledTime() + wait;
}

}  // namespace game
