// ShopItem: the shop's state of one entry, in the preference store: offered (name + "IsUnlockedToShop"),
// new and not yet looked at (name + "IsFreshInShop"), and the price still to pay (name + "PriceAmount",
// the authored price until written; a video price counts down one per watched video).
#pragma once

#include "game/economy/items/shop_item_data.h"
#include "game/framework/player_prefs_property.h"

namespace game {

class ShopItem {
 public:
  explicit ShopItem(ShopItemDataRef shopData);

  const std::string& Name() const { return _shopData->InventoryData->Name; }
  const ItemSprite& Icon() const { return _shopData->InventoryData->Icon; }
  Templates::CurrencyType CurrencyType() const { return _shopData->currencyType; }
  int PriceAmount() const { return _priceAmount.Value(); }
  /// Offered from the start: by the shop entry, or because the item is usable from the start.
  bool IsUnlockedToShopByDefault() const {
    return _shopData->UnlockedToShopByDefault || _shopData->InventoryData->UnlockedToUseByDefault;
  }
  bool IsUnlockedToShop() const { return IsUnlockedToShopByDefault() || _isUnlockedToShop.Value(); }
  bool IsPriceEqualsOneVideo() const {
    return CurrencyType() == Templates::CurrencyType::Video && PriceAmount() == 1;
  }
  bool IsFreshInShop() const { return _isFreshInShop.Value(); }
  const ShopItemData& Data() const { return *_shopData; }

  void SetPriceAmount(int value);
  /// Offered from now on, and shown as new.
  void UnlockToShop();
  void MarkAsViewedInShop();

 private:
  ShopItemDataRef _shopData;
  PlayerPrefsProperty<bool> _isUnlockedToShop;
  PlayerPrefsProperty<bool> _isFreshInShop;
  PlayerPrefsProperty<int> _priceAmount;
};

}  // namespace game
