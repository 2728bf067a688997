// ExampleShopTab: the shop tab the game's scenes hold: selecting an item shows its picture in the tab's
// item view, equipping it puts it on the creature (the inventory's equip), buying only logs.
#pragma once

#include "engine/ui/image.h"
#include "game/economy/items/universal_shop_tab.h"

namespace game {

class ExampleShopTab : public UniversalShopTab {
 public:
  engine::Ref<engine::Image> _itemView;

 protected:
  void OnItemSelected(const std::string& itemName) override;
  void OnEquipItem(const std::string& itemName) override;
  void OnBuyItem(const std::string& itemName) override;
};

}  // namespace game
