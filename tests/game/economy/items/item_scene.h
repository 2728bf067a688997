// The item screens as a level scene builds them, over a small catalogue: the level services with their
// HUD and finish screen, the creature, and ItemScreens. The ads facade's back-end is replaced by a fake
// that records each rewarded request; the test answers it through the facade (Pay, Fail). `before` runs
// first in the build (stored coins, progress). Two frames pass, so everything has started.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_switch.h"
#include "game/ads/quorvel_ads_helper.h"
#include "game/content/item_content.h"
#include "game/economy/items/example_shop_tab.h"
#include "game/economy/items/gift_progress_update_panel.h"
#include "game/economy/items/inventory.h"
#include "game/economy/items/shop.h"
#include "game/economy/items/shop_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/item_screens.h"
#include "game/scenes/level_services.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game::testing {

/// Hats: Cap 50 coins and Bowler 30 coins (offered), Party 3 videos (offered), Helmet 100 coins and
/// Crown 1 video (gifts only). Eyes (equipped on selection): Plain (usable from the start), Shades 10
/// coins (offered). Gifts: Helmet (UnlockToUse, +25), Crown (UnlockToShop, +40, boost +50).
inline const char* kSmallCatalog = R"({
  "inventory": [
    { "group": "Hats", "items": [
      { "name": "Cap", "icon": { "shape": "rounded", "color": [1, 0, 0] },
        "look": [ { "shape": "Cylinder", "size": [0.9, 0.3, 0.9], "offset": [0, 0.6, 0], "color": [1, 0, 0] } ] },
      { "name": "Bowler", "icon": { "shape": "circle" } },
      { "name": "Party", "icon": { "shape": "star" } },
      { "name": "Helmet", "icon": { "shape": "circle" } },
      { "name": "Crown", "icon": { "shape": "star" } } ] },
    { "group": "Eyes", "items": [
      { "name": "Plain", "icon": { "shape": "circle" }, "usableByDefault": true },
      { "name": "Shades", "icon": { "shape": "rounded" },
        "look": [ { "on": "eyes", "shape": "Box", "size": [0.3, 0.2, 0.05], "color": [0, 0, 0] } ] } ] }
  ],
  "currencyIcons": [ { "currency": "Coin", "shape": "coin" }, { "currency": "Video", "shape": "rounded" } ],
  "shop": [
    { "group": "Hats", "entries": [
      { "item": "Cap", "offered": true, "currency": "Coin", "price": 50 },
      { "item": "Bowler", "offered": true, "currency": "Coin", "price": 30 },
      { "item": "Party", "offered": true, "currency": "Video", "price": 3 },
      { "item": "Helmet", "currency": "Coin", "price": 100 },
      { "item": "Crown", "currency": "Video", "price": 1 } ] },
    { "group": "Eyes", "entries": [
      { "item": "Plain", "currency": "Coin", "price": 0 },
      { "item": "Shades", "offered": true, "currency": "Coin", "price": 10 } ] }
  ],
  "tabs": [ { "shopGroup": "Hats", "title": "shop_tab_hats" },
            { "shopGroup": "Eyes", "title": "shop_tab_eyes", "equipOnSelect": true } ],
  "moneyForVideo": 40,
  "gifts": [
    { "item": "Helmet", "unlock": "UnlockToUse", "increase": 25 },
    { "item": "Crown", "unlock": "UnlockToShop", "increase": 40, "canBeBoosted": true, "boost": 50 }
  ]
})";

/// Records each rewarded request; the facade answers through its own handlers.
class RecordingAds final : public Templates::Ads::IAdsImpl {
 public:
  // The list is shared with the scene, so the recorded requests stay readable after this object
  // has been handed to the facade.
  explicit RecordingAds(std::shared_ptr<std::vector<std::string>> requests)
      : requests_(std::move(requests)) {}
  // Read at each availability query, so a test can change it at any moment after the scene is
  // built.
  bool rewardedReady = true;
  void Initialize() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void SubscribeToHandleInterstitialAd(Callback, ErrorCallback, ErrorCallback, Callback) override {}
  // The callbacks are dropped, so no answer can come from this class; tests raise the facade's
  // events directly.
  void SubscribeToHandleRewardedAd(AvailabilityCallback, ErrorCallback, Callback, Callback) override {}
  void SubscribeToHandleBannerAd(ErrorCallback) override {}
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial() override {}
  bool IsRewardedVideoAvailable() override { return rewardedReady; }
  // Records the placement and returns without an answer. The video therefore counts as playing
  // until the test calls Pay or Fail, or lets the time run out.
  void ShowRewardedVideo(const std::string& placement) override { requests_->push_back(placement); }

 private:
  std::shared_ptr<std::vector<std::string>> requests_;
};

// What can differ between scenes. A test that relaunches passes the same options twice, with
// world.dataDir set so that stored values carry over.
struct ItemSceneOptions {
  // Runs inside the world's build, where PlayerPrefs can already be written. It runs again on a
  // relaunch with the same options, overwriting what was saved.
  std::function<void()> before;
  std::string catalog = kSmallCatalog;
  engine::testing::TestWorldOptions world;
};

// Owns a whole running scene plus short helpers for clicking and reading it. Many helpers go
// through singletons rather than this object, so two scenes should not be alive at once.
class ItemScene {
 public:
  // The catalogue is parsed first, then the world's builder fills hud, rig and screens, and lastly
  // the fake back-end is installed.
  explicit ItemScene(ItemSceneOptions options = {})
      : catalog(ItemContent::Read(options.catalog, "items.json")),
        test(
            [this, options](engine::World& world) {
              // Has to come before any component is created, so that stored coins and progress are
              // in place when the components first read them.
              if (options.before) options.before();
              LevelServicesOptions services;
              services.hud = true;
              // The rig takes the joystick and canvas from this HUD, and the item screens take
              // both HUD and rig, so these builds cannot be reordered.
              hud = LevelServices::Build(world, services).hud;
              rig = CreatureRig::Build(world, {}, hud.joystick.get(), hud.canvas.get());
              world.CreateObject("UIElementsHider").AddComponent<UIElementsHider>().startButton =
                  hud.startButton;
              screens = ItemScreens::Build(world, catalog, hud, rig);
            },
            options.world) {
    // The frames pass before the fake goes in, so nothing that runs at start can replace it.
    test.Step(2);
    auto fake = std::make_unique<RecordingAds>(requests);
    // Taken before the move, after which the facade owns the object. The pointer is valid for as
    // long as the facade keeps this back-end.
    ads = fake.get();
    Templates::Ads::AdsManager::Instance().SetImpl(std::move(fake));
  }

  Templates::Ads::AdsManager& facade() { return Templates::Ads::AdsManager::Instance(); }
  // Raises the reward event whether or not a request is open, which lets tests send late and
  // repeated payouts.
  void Pay() { facade().OnRewardedVideoAdRewardedEvent(); }
  void Fail() { facade().OnRewardedVideoAdShowFailedEvent("skipped"); }
  Observer& hub() { return Observer::Instance(); }
  Templates::PlayerWallet& wallet() { return Templates::PlayerWallet::Instance(); }
  int Coins() { return wallet().GetCurrencyCurrentValue("Coin"); }
  // Applies the difference rather than writing the store, so the wallet raises its change event
  // and the screens refresh. With 40 held, SetCoins(50) is a change of +10.
  void SetCoins(int coins) { wallet().ChangeCurrency("Coin", coins - Coins()); }

  ShopViewer& viewer() { return *screens.viewer; }
  // Indexes follow the catalogue's tabs, here 0 for Hats and 1 for Eyes; at throws on a bad index.
  ExampleShopTab& tab(size_t index) { return *screens.tabs.at(index); }
  // Empty references are skipped. A missing cell throws, so a misspelt item fails the test at
  // once.
  ShopItemButton& cell(size_t tabIndex, const std::string& item) {
    for (const auto& cell : tab(tabIndex).itemButtons) {
      if (cell && cell->name() == item) return *cell;
    }
    throw std::out_of_range("no cell " + item);
  }
  /// Opens the shop and the tab when needed, then clicks the item's cell, as the player does.
  bool ClickItem(size_t tabIndex, const std::string& item) {
    if (!viewer().opened()) viewer().OpenShop();
    // The result of this click is not returned; the caller learns just whether the cell itself
    // took its click.
    if (!tab(tabIndex).selected()) tab(tabIndex).OpenTabButton()->button->Click();
    return cell(tabIndex, item).button->Click();
  }
  // False when the button refuses the click, as it does while dimmed for lack of coins.
  bool ClickBuy(size_t tabIndex) { return tab(tabIndex)._buyButton->_button->Click(); }
  // Reads the button's own flag, so the answer does not depend on whether the shop around it is
  // open.
  bool BuyShown(size_t tabIndex) { return tab(tabIndex)._buyButton->gameObject().activeSelf(); }
  bool ClickEquip(size_t tabIndex) { return tab(tabIndex)._equipButton->Click(); }
  bool EquipShown(size_t tabIndex) { return tab(tabIndex)._equipButton->gameObject().activeSelf(); }
  // owned is the inventory's side of an item (usable, equipped), offer the shop's side (price,
  // unlocked to shop, new). One name can be looked up in both.
  InventoryItem& owned(const std::string& item) { return Inventory::Instance().GetItem(item); }
  ShopItem& offer(const std::string& item) { return Shop::Instance().GetItem(item); }
  GiftProgressUpdatePanel& giftPanel() { return *screens.giftPanel; }

  // Must stay above test, whose builder reads it.
  ItemCatalog catalog;
  Hud hud;
  CreatureRig rig;
  ItemScreens screens;
  // Created before the constructor body runs, where the fake receives its share of it.
  std::shared_ptr<std::vector<std::string>> requests = std::make_shared<std::vector<std::string>>();
  RecordingAds* ads = nullptr;
  // Kept last on purpose: its initialiser runs the builder, which assigns the members above, and
  // their own initialisers would otherwise run later and reset them. It is also destroyed first,
  // while the catalogue and the HUD still exist.
  engine::testing::TestWorld test;
};

}  // namespace game::testing
