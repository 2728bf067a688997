/*
 * Answers the shop tab's item callbacks by looking the item up by name in the inventory, for its
 * icon or to equip it.
 */
#include "game/economy/items/example_shop_tab.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/economy/items/inventory.h"

namespace game {

void ExampleShopTab::OnItemSelected(const std::string& itemName) {
  if (_itemView) {
    _itemView->gameObject().SetActive(true);
    // Shape and colour are set together; a new shape alone would keep the previous item's tint.
    const ItemSprite& icon = Inventory::Instance().GetItem(itemName).Icon();
    _itemView->SetSprite(icon.shape);
    _itemView->SetColor(icon.color);
  }
  engine::Log::Info("OnItemSelected " + itemName);
}

void ExampleShopTab::OnEquipItem(const std::string& itemName) {
  Inventory::Instance().GetItem(itemName).SetAsEquipped();
  engine::Log::Info("OnEquipItem " + itemName);
}

void ExampleShopTab::OnBuyItem(const std::string& itemName) {
  engine::Log::Info("OnBuyItem " + itemName);
}

}  // namespace game
