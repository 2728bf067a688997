/*
 * Start wires the buttons and fills the slots, and from then on a tap on a slot ends up in TryBuy.
 * A locked look is paid for there, either with coins at once or with a video whose callback may
 * come much later, and both ways meet in Bought. Looks change only through Wear, which raises an
 * event and touches no creature itself. RefreshButtons redraws the slots from the skin table, the
 * unlock flags and the skin changer's current look, so it has to run after those have changed.
 */
#include "game/economy/skin_shop/skin_shop.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/economy/player_wallet.h"
#include "game/economy/skin_shop/skin_button.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/economy/upgrades/player_progress.h"
#include "game/framework/observer.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game {

using Templates::CurrencyType;

namespace {
constexpr float kOpenTime = 0.3f;
constexpr float kCloseTime = 0.2f;
}  // namespace

void SkinShop::Start() {
  if (openButton) {
    // Taken before the first slide, since both slides are computed from it; read later, it could
    // be a shifted position.
    shopButtonStartPosition = openButton->transform().position();
    openButton->onClick.AddListener(*this, [this] { OpenShop(); });
  }
  if (closeButton) closeButton->onClick.AddListener(*this, [this] { CloseShop(); });
  RefreshButtons();
  for (const engine::Ref<SkinButton>& slot : skinButtons) {
    if (slot) slot->OnClick.Add(*this, [this](SkinType type) { TryBuy(type); });
  }
  if (container) container->SetActive(false);
  UIElementsHider::Instance().HideSkinButtons();
}

void SkinShop::OpenShop() {
  if (shopOpened) {
    CloseShop();
    return;
  }
  if (container) container->SetActive(true);
  shopOpened = true;
  if (openButton) {
    // Canvas units: the screen's pixels per unit are the canvas scale the button is drawn at.
    const float shift = kOpenButtonShift * openButton->transform().lossyScale().x;
    // The target comes from the stored start position, not the current one, so reopening during
    // the closing slide does not drift. With a start x of 400 and a scale of 1.5 the shift is 375
    // and the button goes to x = 25.
    engine::Tweens::MoveX(openButton->transform(), shopButtonStartPosition.x - shift, kOpenTime);
  }
  UIElementsHider& hider = UIElementsHider::Instance();
  hider.HideUpgradeButtons();
  hider.ShowSkinButtons();
  hider.HideStartButton();
}

void SkinShop::CloseShop() {
  shopOpened = false;
  if (openButton) engine::Tweens::Move(openButton->transform(), shopButtonStartPosition, kCloseTime);
  UIElementsHider& hider = UIElementsHider::Instance();
  hider.ShowUpgradeButtons();
  hider.HideSkinButtons();
  hider.ShowStartButton();
  if (container) container->SetActive(false);
}

void SkinShop::RefreshButtons() {
  const SkinProgression& table = PlayerProgress::Instance().SkinProgression();
  const Skin* wornSkin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  for (size_t i = 0; i < skinButtons.size(); ++i) {
    SkinButton* slot = skinButtons[i].get();
    if (!slot) continue;
    // Slots beyond the table are hidden: with 6 slots and 4 steps, slots 4 and 5 go.
    if (i >= table.steps.size()) {
      slot->gameObject().SetActive(false);
      continue;
    }
    const SkinProgressionStep& step = table.steps[i];
    slot->Init(step.skinType, step.icon, step.cost, step.rewardedUnlock);
    slot->SetWorn(wornSkin && wornSkin->Type() == step.skinType);
  }
}

void SkinShop::TryBuy(SkinType clickedSkinType) {
  const SkinProgressionStep* step = PlayerProgress::Instance().SkinProgression().Step(clickedSkinType);
  if (!step) {
    engine::Log::Warning("skin shop: the skin table has no step for skin number " +
                         std::to_string(static_cast<int>(clickedSkinType)));
    return;
  }
  GameConstants& constants = GameConstants::Instance();
  if (!constants.IsSkinUnlocked(clickedSkinType)) {
    if (step->rewardedUnlock) {
      // The video may pay after the shop is gone, so the callback holds a Ref and tests it before
      // use.
      engine::Ref<SkinShop> self(this);
      QuorvelAdsHelper::Instance().TryShowRewarded([self, clickedSkinType] {
        if (self) self->Bought(clickedSkinType, true);
      });
      return;
    }
    Templates::PlayerWallet& wallet = Templates::PlayerWallet::Instance();
    // Too few coins end the tap silently, with nothing charged or unlocked.
    if (!wallet.HasCurrency("Coin", step->cost)) return;
    wallet.DecreaseCurrency("Coin", step->cost);
    Bought(clickedSkinType, false);
    return;
  }
  // Only switching between owned looks gets here. A tap during the cooldown is dropped, not
  // queued.
  if (onSwitchCooldown) return;
  Wear(clickedSkinType);
  StartCooldown();
  RefreshButtons();
}

void SkinShop::Bought(SkinType skinType, bool byVideo) {
  // A second payout for a look already owned (two answers to one tap) buys nothing more.
  GameConstants& constants = GameConstants::Instance();
  if (constants.IsSkinUnlocked(skinType)) return;
  constants.UnlockSkin(skinType);
  Observer& hub = Observer::Instance();
  // During a run a switch would make PlayerUpgrade rebuild the creature and set its health back to
  // the start value plus upgrades.
  if (!hub.IsGameLaunched) Wear(skinType);
  if (!hub.OnShopBuy.empty())
    hub.OnShopBuy.Raise(std::string(ToString(skinType)), byVideo ? CurrencyType::Video : CurrencyType::Coin);
  // Follows Wear because the worn mark is read from the skin changer, which switches on that
  // event.
  RefreshButtons();
}

void SkinShop::Wear(SkinType skinType) {
  Observer& hub = Observer::Instance();
  if (!hub.OnSkinSet.empty()) hub.OnSkinSet.Raise(skinType);
}

// TryBuy calls this only while the flag is clear, so its waits do not overlap.
void SkinShop::StartCooldown() {
  StartCoroutine(Cooldown());
}

engine::Coroutine SkinShop::Cooldown() {
  onSwitchCooldown = true;
  // Real time: an advert that stops the game clock does not hold the cooldown.
  co_await engine::WaitForSecondsRealtime{kSwitchCooldown};
  onSwitchCooldown = false;
}

}  // namespace game
