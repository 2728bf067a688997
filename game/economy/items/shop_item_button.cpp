/*
 * Fills one cell from an authored entry and redraws it from the live shop and inventory records.
 * Initialize looks both records up by the item's name and keeps pointers to them; UpdateStatus
 * reads through those pointers and does nothing while either is null. Availability is worked out
 * in UpdateItemAvailableStatus and drawn by SetAvailableStatus, which also checks the price
 * against the wallet.
 */
#include "game/economy/items/shop_item_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/economy/items/inventory.h"
#include "game/economy/items/shop.h"
#include "game/economy/player_wallet.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

template <class Element>
void Show(const engine::Ref<Element>& element, bool value) {
  if (element) element->gameObject().SetActive(value);
}

}  // namespace

void ShopItemButton::Awake() {
  if (button) button->onClick.AddListener(*this, [this] { OnClicked.Raise(*this); });
}

void ShopItemButton::Initialize(const ShopItemData& itemData,
                                std::function<void(ShopItemButton&)> onClicked) {
  gameObject().SetActive(true);
  const std::string& name = itemData.InventoryData->Name;
  // Both records are held by raw pointer from here on, so they must stay at their addresses while
  // the cell is in use.
  _shopItem = &Shop::Instance().GetItem(name);
  _inventoryItem = &Inventory::Instance().GetItem(name);
  // The tab reads this name back as the lookup key when the cell is clicked or its item bought, so
  // renaming the object would break those lookups.
  gameObject().SetName(name);
  if (itemImage) {
    itemImage->SetSprite(_inventoryItem->Icon().shape);
    itemImage->SetColor(_inventoryItem->Icon().color);
  }
  if (onClicked) OnClicked.Add(*this, std::move(onClicked));
}

void ShopItemButton::UpdateStatus(bool updateEquipStatus) {
  if (!_shopItem || !_inventoryItem) return;
  if (updateEquipStatus) SetEquipped(_inventoryItem->IsEquipped());
  // Items offered from the start were never new.
  SetViewedInShop(!_shopItem->IsUnlockedToShopByDefault() && _shopItem->IsFreshInShop());
  UpdateItemAvailableStatus();
}

void ShopItemButton::UpdateItemAvailableStatus() {
  // Ownership is tested first: an item that is both offered and owned counts as AvailableToUse and
  // shows no price.
  if (IsUnlockedToUse()) {
    SetAvailableStatus(AvailableStatus::AvailableToUse);
  } else if (IsUnlockedToShop()) {
    SetAvailableStatus(AvailableStatus::AvailableToShopForCurrency);
  } else {
    SetAvailableStatus(AvailableStatus::Locked);
  }
}

void ShopItemButton::SetAvailableStatus(AvailableStatus status) {
  status_ = status;
  const bool forSale = status == AvailableStatus::AvailableToShopForCurrency;
  Show(availableImage, status == AvailableStatus::AvailableToUse);
  Show(_lockedImage, status == AvailableStatus::Locked);
  Show(_currencyImage, forSale);
  if (!_shopItem) return;
  const std::string currency(Templates::ToString(_shopItem->CurrencyType()));
  const int price = _shopItem->PriceAmount();
  if (_priceAmountText) {
    _priceAmountText->SetText(std::to_string(price));
    // HasCurrency answers true for Video, so only prices in a held currency can turn red: with 50
    // coins, a price of 80 does.
    const bool affordable = Templates::PlayerWallet::Instance().HasCurrency(currency, price);
    _priceAmountText->SetColor(affordable ? kAffordable : kUnaffordable);
    Show(_priceAmountText, forSale && !_shopItem->IsPriceEqualsOneVideo());
  }
  if (_currencyImage) {
    const ItemSprite& icon = Shop::Instance().GetCurrencySprite(_shopItem->CurrencyType());
    _currencyImage->SetSprite(icon.shape);
    _currencyImage->SetColor(icon.color);
  }
}

void ShopItemButton::SetSelected(bool value) {
  Show(selectedImage, value);
}

void ShopItemButton::SetEquipped(bool value) {
  Show(equippedImage, value);
}

void ShopItemButton::SetViewedInShop(bool value) {
  Show(isNewItemImage, value);
}

}  // namespace game
