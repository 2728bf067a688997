// InventoryItemsGroup: an authored group of items; at most one item of a group is equipped.
#pragma once

#include <string>
#include <vector>

#include "game/economy/items/inventory_item_data.h"

namespace game {

struct InventoryItemsGroup {
  std::string Name;
  std::vector<InventoryItemDataRef> Items;
};

}  // namespace game
