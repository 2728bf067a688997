/*
 * Keeps the highlight on the last clicked cell by listening to the cells' own click events, and
 * moves a selected tab in front of its siblings.
 */
#include "game/economy/items/shop_tab.h"

#include "engine/core/game_object.h"

namespace game {

void ShopTab::Initialize() {
  for (const engine::Ref<ShopItemButton>& cell : itemButtons) {
    if (cell)
      cell->OnClicked.Add(*this, [this](ShopItemButton& clicked) { UpdateItemButtonsSelection(clicked); });
  }
}

void ShopTab::UpdateItemButtonsSelection(const ShopItemButton& selectedItem) {
  for (const engine::Ref<ShopItemButton>& cell : itemButtons) {
    if (cell) cell->SetSelected(cell.get() == &selectedItem);
  }
}

void ShopTab::SetSelected(bool value) {
  selected_ = value;
  if (openTabButton) openTabButton->SetSelected(value);
  if (!value || !rectTransform) return;
  // Later siblings draw over earlier ones. Deselecting leaves the order alone.
  rectTransform->transform().SetAsLastSibling();
}

}  // namespace game
