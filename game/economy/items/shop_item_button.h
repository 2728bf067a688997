// ShopItemButton: one cell of a shop tab's grid: the item's icon, and by its state the lock, the price with
// its currency icon (red while the player cannot pay it; no number for a price of one video), the owned
// marker, the equipped marker, the selection frame and the new-item badge. A tap raises OnClicked; the
// tab decides what it does. A cell takes its item's name as its object's name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/items/available_status.h"
#include "game/economy/items/inventory_item.h"
#include "game/economy/items/shop_item.h"

namespace game {

class ShopItemButton : public engine::Component {
 public:
  static constexpr engine::Color kAffordable{1, 1, 1, 1};
  static constexpr engine::Color kUnaffordable{1, 0, 0, 1};

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::GameObject> availableImage;
  engine::Ref<engine::GameObject> selectedImage;
  engine::Ref<engine::GameObject> equippedImage;
  engine::Ref<engine::Image> _lockedImage;
  engine::Ref<engine::Image> _currencyImage;
  engine::Ref<engine::Text> _priceAmountText;
  engine::Ref<engine::Image> isNewItemImage;

  engine::Event<ShopItemButton&> OnClicked;

  /// Shows the item of `itemData` in this cell; `onClicked` is added to OnClicked.
  void Initialize(const ShopItemData& itemData, std::function<void(ShopItemButton&)> onClicked);
  void UpdateStatus(bool updateEquipStatus);
  void UpdateItemAvailableStatus();
  void SetAvailableStatus(AvailableStatus status);
  void SetSelected(bool value);
  void SetEquipped(bool value);
  void SetViewedInShop(bool value);

  bool IsUnlockedToShop() const { return _shopItem && _shopItem->IsUnlockedToShop(); }
  bool IsUnlockedToUse() const { return _inventoryItem && _inventoryItem->IsUnlockedToUse(); }
  ShopItem* shopItem() const { return _shopItem; }
  InventoryItem* inventoryItem() const { return _inventoryItem; }
  AvailableStatus status() const { return status_; }

 protected:
  /// Binds the tap at once: cells start hidden until their tab fills them.
  void Awake() override;

 private:
  ShopItem* _shopItem = nullptr;
  InventoryItem* _inventoryItem = nullptr;
  AvailableStatus status_ = AvailableStatus::Locked;
};

}  // namespace game
