// Inventory: the scene's items by name, one InventoryItem per authored item, built on first use. Equipping
// an item takes every other item of its group off; OnItemEquipped then tells the looks that wear them.
//
//   Inventory::Instance().GetItem("TopHat").SetAsEquipped();
//
// Names come from the checked catalogue; GetItem of a name the catalogue lacks throws std::out_of_range
// (an authoring error the content check rules out for shipped content).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "game/economy/items/inventory_item.h"
#include "game/economy/items/inventory_items_group.h"
#include "game/framework/singleton.h"

namespace game {

class Inventory : public Singleton<Inventory> {
 public:
  /// Authored.
  std::vector<InventoryItemsGroup> _itemsGroups;

  /// Raised after an item was equipped and the others of its group were taken off.
  engine::Event<const EquippedItemData&> OnItemEquipped;

  std::map<std::string, InventoryItem, std::less<>>& ItemsDictionary();
  void InitializeItemsDictionary();
  InventoryItem& GetItem(const std::string& itemName);
  /// Null when no group has that name.
  const InventoryItemsGroup* GetItemsGroup(const std::string& groupName) const;
  void ResetGroupsEquipStatus(const EquippedItemData& equippedItemData);
  bool IsAllItemsUnlockedToUse(const std::string& groupName);
  /// The equipped item of a group, or null.
  InventoryItem* EquippedItem(const std::string& groupName);

 private:
  std::optional<std::map<std::string, InventoryItem, std::less<>>> _itemsDictionary;
};

}  // namespace game
