/*
 * Works the item shop as a small state machine, at most one tap per Tick. Decide picks a tab, a
 * cell and an action; the following steps open the shop and the tab, select the cell, act and
 * close, and then Decide looks again at what changed. Tick returns true while the shopper is busy,
 * so the caller has to wait for false before starting the try. EnterScene resets the state for the
 * next scene.
 */
#include "game/autoplay/item_shopper.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/economy/items/example_shop_tab.h"
#include "game/economy/items/inventory.h"
#include "game/economy/items/shop_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/level_manager.h"

namespace game {
namespace {

using Templates::CurrencyType;

bool Shown(const engine::Component* element) {
  return element && element->gameObject().activeInHierarchy();
}

}  // namespace

void ItemShopper::EnterScene() {
  step_ = Step::Decide;
  viewer_ = nullptr;
  tab_ = nullptr;
  cell_ = nullptr;
  visits_ = 0;
  videoTaken_ = false;
  done_ = false;
  // Zero lets the first look happen without a wait.
  nextTap_ = 0;
}

bool ItemShopper::Tick(engine::World& world) {
  if (rule_ == SpendRule::None || done_) return false;
  // Waiting between taps still counts as busy. A step that tapped nothing leaves this time alone,
  // so the next step runs on the next Tick.
  if (world.time().unscaledTime() < nextTap_) return true;
  ShopViewer* viewer = viewer_.get();
  // The scene can lose these objects between two Ticks. Going to Close skips the steps that
  // dereference them, and Close checks the viewer itself.
  if (step_ != Step::Decide && (!viewer || !tab_ || !cell_)) step_ = Step::Close;
  switch (step_) {
    case Step::Decide:
      // The cap also ends the loop when a trip changes nothing and Decide would pick the same item
      // again. done_ then holds until EnterScene.
      if (visits_ >= kVisitsPerScene || !Decide(world)) {
        done_ = true;
        return false;
      }
      ++visits_;
      Tap(world, *viewer_->open);
      step_ = Step::OpenTab;
      return true;
    case Step::OpenTab:
      if (tab_->OpenTabButton() && tab_->OpenTabButton()->button) Tap(world, *tab_->OpenTabButton()->button);
      step_ = Step::ClickCell;
      return true;
    case Step::ClickCell:
      if (cell_->button) Tap(world, *cell_->button);
      step_ = Step::Act;
      return true;
    case Step::Act: {
      // An item that equips on selection needs no second tap.
      engine::Button* equip = tab_->_equipButton.get();
      BuyButton* buy = tab_->_buyButton.get();
      if (action_ == Action::Equip && Shown(equip)) {
        Tap(world, *equip);
      } else if (action_ != Action::Equip && Shown(buy) && buy->clickable() && buy->_button) {
        // Set before the tap, so the scene's one video is used up whether or not it pays.
        if (action_ == Action::BuyForVideo) videoTaken_ = true;
        Tap(world, *buy->_button);
      }
      // The trip ends here even if no button could be tapped; the visit has already been counted.
      step_ = Step::Close;
      return true;
    }
    case Step::Close:
      if (viewer && viewer->opened() && viewer->close) Tap(world, *viewer->close);
      step_ = Step::Decide;
      return true;
  }
  return false;
}

// Scans all the tabs before choosing a purchase, but returns at once on an owned item whose group
// has nothing equipped, so equipping wins over a purchase found earlier in the scan. On true,
// viewer_, tab_, cell_ and action_ are set for the steps that follow.
bool ItemShopper::Decide(engine::World& world) {
  ShopViewer* viewer = world.FindObjectOfType<ShopViewer>();
  viewer_ = viewer;
  if (!viewer || !Shown(viewer->open.get())) return false;
  Inventory& inventory = Inventory::Instance();
  const int coins = Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin");
  ExampleShopTab* cheapestTab = nullptr;
  ShopItemButton* cheapest = nullptr;
  ExampleShopTab* videoTab = nullptr;
  ShopItemButton* video = nullptr;
  for (const engine::Ref<ShopTab>& ref : viewer->tabs) {
    auto* tab = dynamic_cast<ExampleShopTab*>(ref.get());
    if (!tab) continue;
    for (const engine::Ref<ShopItemButton>& cellRef : tab->itemButtons) {
      ShopItemButton* cell = cellRef.get();
      if (!cell || !cell->shopItem() || !cell->inventoryItem() || !cell->IsUnlockedToShop()) continue;
      InventoryItem& item = *cell->inventoryItem();
      const std::string& group = item.EquippedData().GroupName;
      if (item.IsUnlockedToUse()) {
        if (!inventory.EquippedItem(group)) {
          tab_ = tab;
          cell_ = cell;
          action_ = Action::Equip;
          return true;
        }
        // Owned items never reach the price checks below, so they are not bought again.
        continue;
      }
      const ShopItem& offer = *cell->shopItem();
      // The price may be at most half the balance: with 100 coins an item at 50 qualifies and one
      // at 51 does not. The strict comparison keeps the first of equally priced items.
      if (offer.CurrencyType() == CurrencyType::Coin && offer.PriceAmount() * 2 <= coins &&
          (!cheapest || offer.PriceAmount() < cheapest->shopItem()->PriceAmount())) {
        cheapest = cell;
        cheapestTab = tab;
      }
      if (offer.CurrencyType() == CurrencyType::Video && !video) {
        video = cell;
        videoTab = tab;
      }
    }
  }
  if (cheapest) {
    tab_ = cheapestTab;
    cell_ = cheapest;
    action_ = Action::BuyForCoins;
    return true;
  }
  // The first level is played at once, as a new player would: no advert before it.
  const auto* levels = world.FindObjectOfType<LevelManager>();
  // Without a level manager the level is unknown and is treated as the first, so no video is
  // chosen.
  const bool firstLevel = !levels || levels->CurrentDisplayLevelNumber() <= 1;
  if (video && !videoTaken_ && !firstLevel) {
    tab_ = videoTab;
    cell_ = video;
    action_ = Action::BuyForVideo;
    return true;
  }
  return false;
}

void ItemShopper::Tap(engine::World& world, const engine::Component& element) {
  engine::UiDriver(world).Tap(element);
  // Unscaled time keeps the pause between taps the same when the game's time scale changes.
  nextTap_ = world.time().unscaledTime() + kTapInterval;
}

}  // namespace game
