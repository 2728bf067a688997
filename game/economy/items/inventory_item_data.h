// InventoryItemData: one authored item: its name (the key the inventory, the shop and the gifts share,
// unique over all groups), its icon and whether the player may use it from the start.
#pragma once

#include <memory>
#include <string>

#include "game/economy/items/item_sprite.h"

namespace game {

struct InventoryItemData {
  std::string Name;
  ItemSprite Icon;
  bool UnlockedToUseByDefault = false;
};

/// Items are authored once and shared by the inventory group, the shop entry and the gift that name them.
using InventoryItemDataRef = std::shared_ptr<const InventoryItemData>;

}  // namespace game
