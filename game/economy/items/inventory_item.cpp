/*
 * Writes the owned and equipped flags of one item through to its stored properties and reports
 * equipping to the callback it was given.
 */
#include "game/economy/items/inventory_item.h"

#include <utility>

namespace game {

InventoryItem::InventoryItem(const std::string& groupName, InventoryItemDataRef itemData,
                             OnEquipped onEquipped)
    : _itemData(std::move(itemData)),
      _isUnlockedToUse(_itemData->Name + "IsUnlockedToUse", false),
      _equipStatus(_itemData->Name + "IsEquipped", false),
      _equippedItemData(groupName, _itemData->Name),
      _onEquipped(std::move(onEquipped)) {}

void InventoryItem::UnlockToUse() {
  _isUnlockedToUse.SetValue(true);
}

void InventoryItem::SetAsEquipped() {
  // Stored before the callback, whose listeners may already read this flag.
  _equipStatus.SetValue(true);
  if (_onEquipped) _onEquipped(_equippedItemData);
}

void InventoryItem::ResetEquipStatus() {
  _equipStatus.SetValue(false);
}

}  // namespace game
