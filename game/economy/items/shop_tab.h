// ShopTab: the base of the shop's tabs: a tab button, the tab's rectangle and its grid of item cells. The
// base highlights the last clicked cell and, when its tab is selected, draws the tab above the others;
// the rest of its operations do nothing, for the concrete tabs to fill in.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/items/shop_item_button.h"
#include "game/economy/items/tab_button.h"

namespace game {

class ShopTab : public engine::Component {
 public:
  engine::Ref<TabButton> openTabButton;
  engine::Ref<engine::RectTransform> rectTransform;
  std::vector<engine::Ref<ShopItemButton>> itemButtons;

  TabButton* OpenTabButton() const { return openTabButton.get(); }

  virtual void Initialize();
  virtual void UpdateItemsStatuses() {}
  virtual void OnShopClosed() {}
  virtual bool HasFreshItems() { return false; }

  void UpdateItemButtonsSelection(const ShopItemButton& selectedItem);
  void SetSelected(bool value);
  bool selected() const { return selected_; }

 private:
  bool selected_ = false;
};

}  // namespace game
