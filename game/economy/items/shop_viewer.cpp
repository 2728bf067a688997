/*
 * Connects the shop overlay to its buttons, its tabs, the wallet and the level's outcome. Start
 * does the wiring once; afterwards taps open, close or switch tabs, and each wallet change
 * refreshes every tab and then the new-item badge. OpenShop and CloseShop swap the open button
 * with the panel, so one is off while the other is on.
 */
#include "game/economy/items/shop_viewer.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"

namespace game {

void ShopViewer::Start() {
  if (open) open->onClick.AddListener(*this, [this] { OpenShop(); });
  if (close) close->onClick.AddListener(*this, [this] { CloseShop(); });
  for (const engine::Ref<ShopTab>& tab : tabs) {
    if (!tab) continue;
    tab->Initialize();
    if (TabButton* button = tab->OpenTabButton())
      button->OnClickedOpenTab.Add(*this, [this](ShopTab* clicked) { SwitchTabs(clicked); });
  }
  UpdateNewItemsIndication();
  // This runs inside the wallet's change call, whether or not the panel is open, so a tab must be
  // able to refresh in the middle of its own purchase.
  Templates::PlayerWallet::Instance().OnCurrencyChanged.Add(*this, [this] {
    UpdateTabsItemsStatuses();
    UpdateNewItemsIndication();
  });
  Observer& hub = Observer::Instance();
  hub.OnWinLevel.Add(*this, [this] { Hide(); });
  hub.OnLoseLevel.Add(*this, [this] { Hide(); });
}

void ShopViewer::OpenShop() {
  if (open) open->gameObject().SetActive(false);
  if (container) container->SetActive(true);
  UpdateTabsItemsStatuses();
}

void ShopViewer::CloseShop() {
  if (open) open->gameObject().SetActive(true);
  if (container) container->SetActive(false);
  for (const engine::Ref<ShopTab>& tab : tabs) {
    if (tab) tab->OnShopClosed();
  }
  // Clicking an offered item marks it as viewed while the shop is open, so the badge is worked out
  // again here.
  UpdateNewItemsIndication();
}

void ShopViewer::Hide() {
  gameObject().SetActive(false);
}

void ShopViewer::SwitchTabs(ShopTab* clickedTab) {
  if (!clickedTab) throw std::runtime_error("Reference to shop tab in tab button is null.");
  for (const engine::Ref<ShopTab>& tab : tabs) {
    if (tab) tab->SetSelected(tab.get() == clickedTab);
  }
}

void ShopViewer::UpdateTabsItemsStatuses() {
  for (const engine::Ref<ShopTab>& tab : tabs) {
    if (tab) tab->UpdateItemsStatuses();
  }
}

void ShopViewer::UpdateNewItemsIndication() {
  bool fresh = false;
  for (const engine::Ref<ShopTab>& tab : tabs) {
    if (tab && tab->HasFreshItems()) fresh = true;
  }
  if (newItemIndicator) newItemIndicator->SetActive(fresh);
}

}  // namespace game
