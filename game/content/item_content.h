// ItemContent: reads items.json, the item framework's catalogue, into an ItemCatalog, and checks what
// refers to what: every item and group name is used once, every shop entry and gift names an item of
// the inventory, every gift has a shop entry (a received gift is offered there), every tab names a shop
// group, and every currency a price is in has an icon. Errors name the file and the JSON path.
#pragma once

#include <string>
#include <string_view>

#include "game/economy/items/item_catalog.h"

namespace game {

class ContentReader;

class ItemContent {
 public:
  static constexpr std::string_view kFile = "items.json";

  static ItemCatalog Read(const ContentReader& file);
  /// The same for text (tests); `fileName` is the name used in messages.
  static ItemCatalog Read(std::string_view text, const std::string& fileName);
};

}  // namespace game
