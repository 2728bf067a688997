/*
 * Serves shop entries by item name from a map built on the first lookup, so _itemsGroups has to be
 * filled before then; group and currency lookups scan the authored lists in order.
 */
#include "game/economy/items/shop.h"

namespace game {

std::map<std::string, ShopItem, std::less<>>& Shop::ItemsDictionary() {
  if (!_itemsDictionary) InitializeItemsDictionary();
  return *_itemsDictionary;
}

void Shop::InitializeItemsDictionary() {
  _itemsDictionary.emplace();
  for (const ShopItemsGroup& group : _itemsGroups) {
    // An item listed twice keeps the entry met first.
    for (const ShopItemDataRef& entry : group.Items)
      _itemsDictionary->try_emplace(entry->InventoryData->Name, entry);
  }
}

ShopItem& Shop::GetItem(const std::string& itemName) {
  return ItemsDictionary().at(itemName);
}

const ShopItemsGroup* Shop::GetItemsGroup(const std::string& groupName) const {
  for (const ShopItemsGroup& group : _itemsGroups) {
    if (group.Name == groupName) return &group;
  }
  return nullptr;
}

bool Shop::IsAllItemsUnlockedToShop(const std::string& groupName) {
  const ShopItemsGroup* group = GetItemsGroup(groupName);
  // An unknown group gives false, while an empty one gives true.
  if (!group) return false;
  for (const ShopItemDataRef& entry : group->Items) {
    if (!GetItem(entry->InventoryData->Name).IsUnlockedToShop()) return false;
  }
  return true;
}

const ItemSprite& Shop::GetCurrencySprite(Templates::CurrencyType currencyType) const {
  for (const CurrencySprite& entry : _currencySprites) {
    if (entry.Currency == currencyType) return entry.Sprite;
  }
  // Static, because the returned reference must outlive the call.
  static const ItemSprite kNone;
  return kNone;
}

}  // namespace game
