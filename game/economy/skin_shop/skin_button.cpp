/*
 * Shows one skin as owned, unlockable by video or priced, and reports taps with its skin type.
 * Init picks the state, and the three state setters go through Show, which sets all the markers
 * together so none is left from an earlier state.
 */
#include "game/economy/skin_shop/skin_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shared/skin_unlocks.h"

namespace game {

void SkinButton::Awake() {
  // skinType is read at the tap, so a later Init is respected.
  if (button) button->onClick.AddListener(*this, [this] { OnClick.Raise(skinType); });
}

void SkinButton::Init(SkinType type, const std::string& skinSprite, int price, bool rewardedUnlock) {
  skinType = type;
  if (skinImage) skinImage->SetSprite(skinSprite);
  if (priceText) priceText->SetText(std::to_string(price));
  // Ownership wins over rewardedUnlock, so an owned skin never asks for a video.
  if (SkinUnlocks::IsUnlocked(type)) {
    SetUnlocked();
  } else if (rewardedUnlock) {
    SetRewarded();
  } else {
    SetPriced();
  }
}

void SkinButton::Show(bool owned, bool video, bool price) {
  if (unlocked) unlocked->SetActive(owned);
  if (rewarded) rewarded->SetActive(video);
  if (priceText) priceText->gameObject().SetActive(price);
}

void SkinButton::SetUnlocked() {
  Show(true, false, false);
}

void SkinButton::SetRewarded() {
  Show(false, true, false);
}

void SkinButton::SetPriced() {
  Show(false, false, true);
}

void SkinButton::SetWorn(bool isWorn) {
  if (worn) worn->SetActive(isWorn);
}

}  // namespace game
