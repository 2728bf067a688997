/*
 * Shows an item's price and whether the player can pay it. Show is the entry point: it asks the
 * wallet once and hands the answer to both the price view and the clickable state, so the two
 * agree. A tap is only passed on as OnClicked; the purchase itself is left to the listeners.
 */
#include "game/economy/items/buy_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/economy/items/shop.h"
#include "game/economy/items/shop_item_button.h"
#include "game/economy/player_wallet.h"

namespace game {

using Templates::CurrencyType;

void BuyButton::Awake() {
  if (_button) _button->onClick.AddListener(*this, [this] { OnClicked.Raise(); });
}

void BuyButton::Show(CurrencyType currencyType, int priceAmount) {
  gameObject().SetActive(true);
  const bool has = Templates::PlayerWallet::Instance().HasCurrency(
      std::string(Templates::ToString(currencyType)), priceAmount);
  UpdatePriceView(currencyType, priceAmount, has);
  SetButtonClickable(has);
}

void BuyButton::UpdatePriceView(CurrencyType currencyType, int priceAmount, bool playerHasCurrency) {
  // The two blocks exclude each other: a price of 1 Video shows the video block, while 2 Video or
  // 1 Coin shows the ordinary price block.
  const bool oneVideo = priceAmount == 1 && currencyType == CurrencyType::Video;
  if (_oneVideoBlock) _oneVideoBlock->SetActive(oneVideo);
  if (_buyForBlock) _buyForBlock->SetActive(!oneVideo);
  if (_priceAmountText) {
    _priceAmountText->SetText(std::to_string(priceAmount));
    _priceAmountText->SetColor(playerHasCurrency ? ShopItemButton::kAffordable
                                                 : ShopItemButton::kUnaffordable);
  }
  if (_currencyImage) {
    const ItemSprite& icon = Shop::Instance().GetCurrencySprite(currencyType);
    _currencyImage->SetSprite(icon.shape);
    _currencyImage->SetColor(icon.color);
  }
}

void BuyButton::SetButtonClickable(bool hasCurrency) {
  // The state is stored even when no button group is set, so clickable() still answers correctly.
  clickable_ = hasCurrency;
  if (buttonGroup) {
    buttonGroup->SetAlpha(hasCurrency ? 1.0f : 0.5f);
    buttonGroup->SetInteractable(hasCurrency);
  }
}

}  // namespace game
