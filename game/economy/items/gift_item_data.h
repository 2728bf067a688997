// GiftItemData: one authored gift of the queue: the item it brings, how it unlocks it, the percent each
// won level adds, and whether (and by how much) a rewarded video may boost it.
#pragma once

#include <memory>

#include "game/economy/items/inventory_item_data.h"
#include "game/economy/items/unlock_type.h"

namespace game {

struct GiftItemData {
  InventoryItemDataRef InventoryData;
  game::UnlockType UnlockType = game::UnlockType::UnlockToShop;
  /// Percent added each time the gift panel is shown. [Limit: 1..100]
  int IncreaseValue = 25;
  bool CanBeBoosted = false;
  /// Percent a boost video adds. [Limit: 0..100]
  int BoostValue = 0;
};

}  // namespace game
