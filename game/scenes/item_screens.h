// ItemScreens: the item framework of a level scene, from the content's catalogue: the scene's Inventory,
// Shop and GiftsQueue; the creature wearing its equipped items; the item shop (its open button on the
// pre-play screen, a panel with one tab per authored tab, a grid of item cells, the buy and equip buttons,
// the selected item's picture and the money-for-video button); and the gift panel that the finish panel
// opens after a won try, before the next level loads. The level scene builds it after the HUD, the creature
// and the finish screen.
//
//   ItemScreens items = ItemScreens::Build(world, content.items, hud, rig);
//   items.viewer->OpenShop();
//
// Texts come from the publisher's language table (keys "shop_..." and "gift_..."), in English when the
// scene runs without the publisher SDK.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/economy/items/item_catalog.h"

namespace engine {
class Button;
class Transform;
class World;
}  // namespace engine

namespace game {

class CreatureRig;
class EquippedItemsView;
class ExampleShopTab;
class GetMoneyForVideo;
class GiftProgressUpdatePanel;
class GiftsQueue;
class Inventory;
class Shop;
class ShopViewer;
struct Hud;
namespace Templates::UI {
class RewardedPanel;
}

class ItemScreens {
 public:
  /// Cells per tab: the grid's size, and the most entries a shop group may show.
  static constexpr int kCellsPerTab = 6;

  engine::Ref<Inventory> inventory;
  engine::Ref<Shop> shop;
  engine::Ref<GiftsQueue> gifts;
  engine::Ref<EquippedItemsView> worn;
  engine::Ref<ShopViewer> viewer;
  std::vector<engine::Ref<ExampleShopTab>> tabs;
  engine::Ref<GetMoneyForVideo> moneyForVideo;
  engine::Ref<GiftProgressUpdatePanel> giftPanel;
  engine::Ref<Templates::UI::RewardedPanel> boostPanel;
  engine::Ref<Templates::UI::RewardedPanel> unlockPanel;

  /// `catalog` must outlive the scene (the content does); `hud.canvas` must be set.
  static ItemScreens Build(engine::World& world, const ItemCatalog& catalog, const Hud& hud,
                           const CreatureRig& rig);

 private:
  void BuildServices(engine::World& world, const ItemCatalog& catalog);
  void BuildShop(engine::World& world, const ItemCatalog& catalog, engine::Transform& canvas);
  void BuildGiftPanel(engine::World& world, engine::Transform& canvas);
};

}  // namespace game
