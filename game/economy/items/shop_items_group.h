// ShopItemsGroup: the authored entries one shop tab shows, in display order.
#pragma once

#include <string>
#include <vector>

#include "game/economy/items/shop_item_data.h"

namespace game {

struct ShopItemsGroup {
  std::string Name;
  std::vector<ShopItemDataRef> Items;
};

}  // namespace game
