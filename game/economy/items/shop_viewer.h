// ShopViewer: the item shop overlay: an open button (with a badge while some offered item is new), the
// panel with its tabs and a close button. Prices re-tint and badges refresh on every change of the wallet;
// the viewer hides for good when the level ends.
//
// No tab is selected until a tab button is tapped; a tab button without a tab is an authoring error
// (std::runtime_error "Reference to shop tab in tab button is null.").
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/economy/items/shop_tab.h"

namespace game {

class ShopViewer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Button> open;
  engine::Ref<engine::Button> close;
  engine::Ref<engine::GameObject> newItemIndicator;
  std::vector<engine::Ref<ShopTab>> tabs;

  void OpenShop();
  void CloseShop();
  void Hide();
  void SwitchTabs(ShopTab* clickedTab);
  void UpdateTabsItemsStatuses();
  void UpdateNewItemsIndication();

  bool opened() const { return container && container->activeSelf(); }

 protected:
  void Start() override;
};

}  // namespace game
