// ItemCatalog: the authored item framework of a level scene, as the content check delivers it: the
// inventory groups, the shop groups and their currency icons, the shop's tabs, the gift queue, how each
// item looks on the creature, and what the money-for-video button pays. Every name in it refers to an
// item or group that exists, and no name is used twice.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/economy/items/currency_sprite.h"
#include "game/economy/items/gift_item_data.h"
#include "game/economy/items/inventory_items_group.h"
#include "game/economy/items/shop_items_group.h"

namespace game {

/// One primitive of an item as the creature wears it, placed on the head or on each eye.
struct ItemLookPart {
  enum class Attach { Head, Eyes };
  Attach on = Attach::Head;
  engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
  engine::Vec3 offset{0};
  engine::Vec3 size{1};
  /// Euler angles in degrees.
  engine::Vec3 rotation{0};
  engine::Color color = engine::Color::White();
};

struct ShopTabContent {
  std::string shopGroup;
  /// The language table's key of the tab's title.
  std::string title;
  bool equipOnSelect = false;
};

struct ItemCatalog {
  std::vector<InventoryItemsGroup> inventoryGroups;
  std::vector<ShopItemsGroup> shopGroups;
  std::vector<CurrencySprite> currencySprites;
  std::vector<ShopTabContent> tabs;
  std::vector<GiftItemData> gifts;
  /// By item name; an item without an entry is not drawn on the creature.
  std::map<std::string, std::vector<ItemLookPart>, std::less<>> looks;
  /// Coins one video pays at the money-for-video button. [Limit: 0..1000000]
  int moneyForVideo = 150;
};

}  // namespace game
