// UniversalShopTab: a tab over one shop group: its cells show the group's items; clicking a cell selects
// the item and, when the item is offered, shows the buy button (not owned) or the equip button (owned and
// not equipped; with _equipOnSelect it equips at once). Items are bought for coins in one step or for
// rewarded videos one video at a time, the remaining count stored per item.
//
// What selecting, equipping and buying mean for the game is the concrete tab's: here OnItemSelected,
// OnEquipItem and OnBuyItem log and throw std::logic_error ("not implemented"), so every tab a scene
// holds is a subclass that overrides them (ExampleShopTab).
//
// Each tap buys at most once: a coin purchase of an item already owned does nothing, and while a video
// for an item is asked for, further buy taps wait for its answer (a payout, a failure, or
// kVideoAnswerTimeout real seconds without one). A video that pays after the scene is gone changes nothing.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/economy/items/buy_button.h"
#include "game/economy/items/shop_items_group.h"
#include "game/economy/items/shop_tab.h"

namespace game {

class UniversalShopTab : public ShopTab {
 public:
  static constexpr float kVideoAnswerTimeout = 120;

  // Authored.
  bool _isItemsEquipable = true;
  bool _equipOnSelect = false;
  engine::Ref<engine::Button> _equipButton;
  engine::Ref<BuyButton> _buyButton;
  ShopItemsGroup _shopItemsGroup;

  void Initialize() override;
  void UpdateItemsStatuses() override;
  void OnShopClosed() override;
  bool HasFreshItems() override;

  void OnItemClicked(ShopItemButton& itemButton);
  void ShowEquipButtonOrEquip(const std::string& itemName);
  void ShowBuyButton(const std::string& itemName);
  bool IsItemEquipped(const std::string& itemName);
  void OnEquipButtonClicked();
  /// The buy button's action, by the currency of the last clicked item.
  void TryBuyItem();
  void TryBuyForCoins(const std::string& itemName);
  void TryBuyForVideo(const std::string& itemName);
  /// One watched video for `itemName`: one less to watch; the last one makes the item usable.
  void TryBuyItem(const std::string& itemName);

  ShopItemButton* LastClickedButton() const { return _lastClickedButton.get(); }
  bool videoPending() const { return videoPending_; }

 protected:
  virtual void OnItemSelected(const std::string& itemName);
  virtual void OnEquipItem(const std::string& itemName);
  virtual void OnBuyItem(const std::string& itemName);

 private:
  void HideButtons();

  engine::Ref<ShopItemButton> _lastClickedButton;
  bool videoPending_ = false;
  int videoRequest_ = 0;
};

}  // namespace game
