// ShopItemData: one authored shop entry: the item, whether it is offered from the start, and its price
// (for Video, the number of rewarded videos).
#pragma once

#include <memory>

#include "game/economy/items/inventory_item_data.h"
#include "game/shared/currency_type.h"

namespace game {

struct ShopItemData {
  InventoryItemDataRef InventoryData;
  bool UnlockedToShopByDefault = false;
  Templates::CurrencyType currencyType = Templates::CurrencyType::Coin;
  int PriceAmount = 0;
};

using ShopItemDataRef = std::shared_ptr<const ShopItemData>;

}  // namespace game
