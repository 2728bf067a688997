/*
 * Looks items up by name in a map built on first use from the authored groups, so _itemsGroups
 * must be filled before the first lookup. Each item carries a callback into
 * ResetGroupsEquipStatus, which is how equipping one item reaches the rest of its group.
 */
#include "game/economy/items/inventory.h"

namespace game {

std::map<std::string, InventoryItem, std::less<>>& Inventory::ItemsDictionary() {
  if (!_itemsDictionary) InitializeItemsDictionary();
  return *_itemsDictionary;
}

void Inventory::InitializeItemsDictionary() {
  _itemsDictionary.emplace();
  for (const InventoryItemsGroup& group : _itemsGroups) {
    for (const InventoryItemDataRef& item : group.Items) {
      // A name already present keeps its first entry. The callback holds this, so the inventory
      // must stay at its address.
      _itemsDictionary->try_emplace(item->Name, group.Name, item, [this](const EquippedItemData& equipped) {
        ResetGroupsEquipStatus(equipped);
      });
    }
  }
}

InventoryItem& Inventory::GetItem(const std::string& itemName) {
  return ItemsDictionary().at(itemName);
}

const InventoryItemsGroup* Inventory::GetItemsGroup(const std::string& groupName) const {
  for (const InventoryItemsGroup& group : _itemsGroups) {
    if (group.Name == groupName) return &group;
  }
  return nullptr;
}

void Inventory::ResetGroupsEquipStatus(const EquippedItemData& equippedItemData) {
  if (const InventoryItemsGroup* group = GetItemsGroup(equippedItemData.GroupName)) {
    for (const InventoryItemDataRef& item : group->Items) {
      // ResetEquipStatus does not call back, so this cannot recurse.
      if (item->Name != equippedItemData.Name) GetItem(item->Name).ResetEquipStatus();
    }
  }
  // Raised last, so a listener asking for EquippedItem finds the new item and no other.
  if (!OnItemEquipped.empty()) OnItemEquipped.Raise(equippedItemData);
}

bool Inventory::IsAllItemsUnlockedToUse(const std::string& groupName) {
  const InventoryItemsGroup* group = GetItemsGroup(groupName);
  // An unknown group gives false, an empty one true.
  if (!group) return false;
  for (const InventoryItemDataRef& item : group->Items) {
    if (!GetItem(item->Name).IsUnlockedToUse()) return false;
  }
  return true;
}

InventoryItem* Inventory::EquippedItem(const std::string& groupName) {
  const InventoryItemsGroup* group = GetItemsGroup(groupName);
  if (!group) return nullptr;
  for (const InventoryItemDataRef& item : group->Items) {
    InventoryItem& owned = GetItem(item->Name);
    if (owned.IsEquipped()) return &owned;
  }
  return nullptr;
}

}  // namespace game
