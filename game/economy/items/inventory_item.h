// InventoryItem: the player's state of one item, in the preference store: owned (name + "IsUnlockedToUse")
// and equipped (name + "IsEquipped"). An item usable by default counts as owned without its stored flag,
// and is not equipped until equipped explicitly.
#pragma once

#include <functional>

#include "game/economy/items/equipped_item_data.h"
#include "game/economy/items/inventory_item_data.h"
#include "game/framework/player_prefs_property.h"

namespace game {

class InventoryItem {
 public:
  using OnEquipped = std::function<void(const EquippedItemData&)>;

  InventoryItem(const std::string& groupName, InventoryItemDataRef itemData, OnEquipped onEquipped);

  const std::string& Name() const { return _itemData->Name; }
  const ItemSprite& Icon() const { return _itemData->Icon; }
  bool IsUnlockedToUseByDefault() const { return _itemData->UnlockedToUseByDefault; }
  bool IsUnlockedToUse() const { return IsUnlockedToUseByDefault() || _isUnlockedToUse.Value(); }
  bool IsEquipped() const { return _equipStatus.Value(); }
  const EquippedItemData& EquippedData() const { return _equippedItemData; }

  void UnlockToUse();
  /// Stores this item as equipped, then tells its group (which takes the others off).
  void SetAsEquipped();
  void ResetEquipStatus();

 private:
  InventoryItemDataRef _itemData;
  PlayerPrefsProperty<bool> _isUnlockedToUse;
  PlayerPrefsProperty<bool> _equipStatus;
  EquippedItemData _equippedItemData;
  OnEquipped _onEquipped;
};

}  // namespace game
