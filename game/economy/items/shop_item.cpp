/*
 * Keeps one entry's offered flag, new flag and price in stored properties; offering an item again
 * also marks it as new again.
 */
#include "game/economy/items/shop_item.h"

#include <utility>

namespace game {

// Name() reads _shopData, so it must be initialized before the stored properties.
ShopItem::ShopItem(ShopItemDataRef shopData)
    : _shopData(std::move(shopData)),
      _isUnlockedToShop(Name() + "IsUnlockedToShop", false),
      _isFreshInShop(Name() + "IsFreshInShop", false),
      _priceAmount(Name() + "PriceAmount", _shopData->PriceAmount) {}

void ShopItem::SetPriceAmount(int value) {
  _priceAmount.SetValue(value);
}

void ShopItem::UnlockToShop() {
  _isUnlockedToShop.SetValue(true);
  _isFreshInShop.SetValue(true);
}

void ShopItem::MarkAsViewedInShop() {
  _isFreshInShop.SetValue(false);
}

}  // namespace game
