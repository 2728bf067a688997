/*
 * Builds the item parts of a level scene and ties them to the HUD, the creature and the finish
 * panel. ItemScreens::Build creates the services, the worn items, the shop and the gift panel in
 * that order, and the private steps store references to their results in the members. The shop and
 * the gift panel follow one pattern: the controlling component sits on a root object, while what
 * the player sees sits on a child that can be switched off without stopping it. At the end of a
 * try, the finish panel's hook hands the loading of the next level to the gift panel.
 */
#include "game/scenes/item_screens.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/items/buy_button.h"
#include "game/economy/items/equipped_items_view.h"
#include "game/economy/items/example_shop_tab.h"
#include "game/economy/items/get_money_for_video.h"
#include "game/economy/items/gift_progress_update_panel.h"
#include "game/economy/items/gifts_queue.h"
#include "game/economy/items/inventory.h"
#include "game/economy/items/shop.h"
#include "game/economy/items/shop_viewer.h"
#include "game/enemies/deactivate_on_start.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hud/fit_to_screen.h"
#include "game/ui/hud/hud_layout.h"
#include "game/ui/level_end/finish_panel.h"
#include "game/ui/level_end/reward_multiplier_panel.h"
#include "game/ui/rewarded/rewarded_panel.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using Templates::UI::RewardedPanel;

// The height of the card's centre as a share of its parent's height. BuildGiftPanel uses it with
// the size below twice: to place the card and to tell FitToScreen which band the card fills.
constexpr float kGiftCardCentre = 0.36f;
constexpr Vec2 kGiftCardSize{920, 900};
const Color kCard{0.1f, 0.1f, 0.2f, 1};
const Color kCell{0.22f, 0.24f, 0.4f, 1};
const Color kGold{1, 0.82f, 0.15f, 1};
const Color kGreen{0.3f, 0.78f, 0.35f, 1};
const Color kInk{0.12f, 0.14f, 0.3f, 1};

// Every label of the item screens goes through here: built in English, then bound to its key of the
// language table, so it follows the player's language (and keeps the English without the SDK).
engine::Text& TextLabel(engine::World& world, Transform& parent, const std::string& key,
                        const std::string& english, int size, Color color = Color::White()) {
  // Amounts and signs such as "?" and "X" call UiParts::Label directly, because they have no key.
  engine::Text& label = UiParts::Label(world, parent, english, size, TextAnchor::MiddleCenter, color);
  Quorvel::Tessel::LocalizedText::Bind(label, key);
  return label;
}

// The caption is left to the caller: most buttons get one text, but the buy button carries two
// alternative blocks.
engine::Button& PanelButton(engine::World& world, Transform& parent, const std::string& name, Vec2 anchor,
                            Vec2 size, Vec2 at, Color color) {
  auto& rect = UiParts::Centred(world, name, parent, anchor, size, at);
  UiParts::Panel(rect.gameObject(), color, "rounded");
  return rect.gameObject().AddComponent<engine::Button>();
}

// Returns the object and not its image, so a caller can switch the marker off together with the
// labels under it.
GameObject& Marker(engine::World& world, Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                   Color color, const std::string& sprite) {
  auto& rect = UiParts::Centred(world, name, parent, anchor, size);
  UiParts::Decoration(rect.gameObject(), color, sprite);
  return rect.gameObject();
}

// The "FREE AD" block: a price of exactly one video.
GameObject& OneVideoBlock(engine::World& world, Transform& parent) {
  auto& rect = UiParts::Centred(world, "OneVideo", parent, {0.5f, 0.5f}, {300, 90});
  UiParts::Decoration(rect.gameObject(), kGreen, "rounded");
  TextLabel(world, rect.transform(), "shop_one_video", "FREE  AD", 44);
  return rect.gameObject();
}

// Builds one cell with the parts for all its states at once: selected, locked, priced, owned,
// equipped and new. They are all left active here; the state of the cell is not chosen in this
// function.
ShopItemButton& Cell(engine::World& world, Transform& grid, int index) {
  // Three columns 240 apart and two rows 224 apart, around the grid's centre. Index 0 gives (-240,
  // 112) and index 4 gives (0, -112). The 215-unit cells reach 347.5 sideways and 219.5 up and
  // down, just inside the 740 x 440 grid. An index of 6 would give (-240, -112), the place of
  // index 3, so a larger kCellsPerTab needs a new layout here.
  const float x = static_cast<float>(index % 3 - 1) * 240;
  const float y = index < 3 ? 112.0f : -112.0f;
  auto& rect =
      UiParts::Centred(world, "Cell" + std::to_string(index), grid, {0.5f, 0.5f}, {215, 215}, {x, y});
  UiParts::Panel(rect.gameObject(), kCell, "rounded");
  auto& cell = rect.gameObject().AddComponent<ShopItemButton>();
  cell.button = rect.gameObject().AddComponent<engine::Button>();
  Transform& at = rect.transform();
  // Created before the other children, so it lies beneath them. It is 14 units larger than the
  // cell and shows as a rim of 7 on each side.
  cell.selectedImage = Marker(world, at, "Selected", {0.5f, 0.5f}, {229, 229}, {1, 1, 1, 0.35f}, "rounded");
  auto& icon = UiParts::Centred(world, "Icon", at, {0.5f, 0.6f}, {110, 110});
  cell.itemImage = UiParts::Decoration(icon.gameObject(), Color::White(), "circle");
  // Larger than the icon, at the same anchor and created after it, so it covers the picture. The
  // question mark is its child and disappears with it.
  cell._lockedImage =
      UiParts::Decoration(Marker(world, at, "Locked", {0.5f, 0.6f}, {130, 130}, {0, 0, 0, 0.6f}, "circle"),
                          {0, 0, 0, 0.6f}, "circle");
  UiParts::Label(world, cell._lockedImage->transform(), "?", 70, TextAnchor::MiddleCenter);
  // The price starts right after the coin: the coin's right edge is at 0.26 * 215 + 24 = 79.9, and
  // the price's left edge at 0.66 * 215 - 60 = 81.9. Moving or resizing one means checking the
  // other.
  auto& price = UiParts::Centred(world, "Price", at, {0.66f, 0.15f}, {120, 56});
  cell._priceAmountText = UiParts::Label(world, price.transform(), "", 40, TextAnchor::MiddleLeft);
  auto& currency = UiParts::Centred(world, "Currency", at, {0.26f, 0.15f}, {48, 48});
  cell._currencyImage = UiParts::Decoration(currency.gameObject(), kGold, "coin");
  // On the same line as the price and the coin and drawn over them, since an owned item has no
  // price to show.
  cell.availableImage =
      Marker(world, at, "Owned", {0.5f, 0.15f}, {170, 48}, {0.2f, 0.6f, 0.3f, 1}, "rounded");
  TextLabel(world, cell.availableImage->transform(), "shop_owned", "OWNED", 32);
  cell.equippedImage = Marker(world, at, "Equipped", {0.82f, 0.86f}, {56, 56}, kGold, "star");
  // In the corner opposite the equipped star, so the two can show at once.
  auto& fresh = UiParts::Centred(world, "New", at, {0.2f, 0.88f}, {90, 44});
  cell.isNewItemImage = UiParts::Decoration(fresh.gameObject(), {0.9f, 0.2f, 0.25f, 1}, "rounded");
  TextLabel(world, fresh.transform(), "shop_new", "NEW", 28);
  return cell;
}

BuyButton& BuildBuyButton(engine::World& world, Transform& parent) {
  // Buy and equip stand side by side: centres at -200 and 200 with widths of 360 leave a gap of 40
  // between them.
  engine::Button& button =
      PanelButton(world, parent, "BuyButton", {0.5f, 0.215f}, {360, 110}, {-200, 0}, kGreen);
  auto& buy = button.gameObject().AddComponent<BuyButton>();
  buy._button = button;
  // The group sits on the button's own object, so it acts on the button and on both blocks under
  // it.
  buy.buttonGroup = button.gameObject().AddComponent<engine::CanvasGroup>();
  Transform& at = button.transform();
  // An invisible holder for the word, the amount and the currency icon, so the three can be
  // switched as one.
  GameObject& block = world.CreateObject("BuyFor", &at);
  block.AddComponent<RectTransform>().StretchToParent();
  auto& word = UiParts::Element(world, "Word", block.transform(), {0, 0.5f}, {160, 100}, {10, 0});
  TextLabel(world, word.transform(), "shop_buy", "BUY", 46);
  // The offset of 70 from the right edge leaves room for the icon, which takes 10 + 56 = 66.
  auto& amount = UiParts::Element(world, "Amount", block.transform(), {1, 0.5f}, {120, 100}, {-70, 0});
  buy._priceAmountText = UiParts::Label(world, amount.transform(), "", 46, TextAnchor::MiddleRight);
  auto& icon = UiParts::Element(world, "Currency", block.transform(), {1, 0.5f}, {56, 56}, {-10, 0});
  buy._currencyImage = UiParts::Decoration(icon.gameObject(), kGold, "coin");
  buy._buyForBlock = block;
  // Placed over the "BuyFor" block in the same button: the two are alternatives, a price in
  // currency or one video. BuyButton gets a reference to each.
  buy._oneVideoBlock = OneVideoBlock(world, at);
  return buy;
}

}  // namespace

ItemScreens ItemScreens::Build(engine::World& world, const ItemCatalog& catalog, const Hud& hud,
                               const CreatureRig& rig) {
  ItemScreens screens;
  // The lambda fills the local result by reference. Components are added first and get their
  // fields afterwards, so keep new parts and their wiring inside this one call.
  world.Construct([&] {
    screens.BuildServices(world, catalog);
    auto& view = rig.root->AddComponent<EquippedItemsView>();
    view.skinChanger = rig.skinChanger;
    // A pointer into the catalogue, not a copy: this is why the catalogue has to outlive the
    // scene.
    view.looks = &catalog.looks;
    screens.worn = view;
    screens.BuildShop(world, catalog, *hud.canvas);
    screens.BuildGiftPanel(world, *hud.canvas);
    // A HUD without a finish panel gets no hook; the gift panel is still built, but nothing here
    // opens it.
    if (Templates::UI::FinishPanel* finish = hud.levelEnd.finishPanel.get()) {
      engine::Ref<GiftProgressUpdatePanel> gift = screens.giftPanel;
      // The answered multiplier offer makes room for the gift: its card and its decline button go. Both are
      // objects of this scene, as the finish panel that runs the hook is.
      engine::GameObject* offer =
          hud.levelEnd.multiplierPanel ? &hud.levelEnd.multiplierPanel->gameObject() : nullptr;
      engine::GameObject* decline =
          hud.levelEnd.noThanksButton ? &hud.levelEnd.noThanksButton->gameObject() : nullptr;
      // The hook receives the loading of the next level as a function and must pass it on or call
      // it, or the game would stay on the finish screen.
      finish->beforeNextLevel = [gift, offer, decline](std::function<void()> loadNextLevel) {
        if (offer) offer->SetActive(false);
        if (decline) decline->SetActive(false);
        // The reference is tested when the hook runs, not when it is set. With a gift panel, the
        // function moves into ShowPanel and must not be used here again; without one, the next
        // level loads at once.
        if (gift) {
          gift->ShowPanel(std::move(loadNextLevel));
        } else {
          loadNextLevel();
        }
      };
    }
    // The coin counter stays above the shop and the gift panel: coins are seen landing.
    if (hud.coinCounter) hud.coinCounter->transform().SetParent(hud.canvas.get(), false);
  });
  return screens;
}

void ItemScreens::BuildServices(engine::World& world, const ItemCatalog& catalog) {
  // The three services share one object with no parent, outside the canvas, so hiding a screen
  // does not switch them off.
  GameObject& services = world.CreateObject("Items");
  auto& items = services.AddComponent<Inventory>();
  items._itemsGroups = catalog.inventoryGroups;
  inventory = items;
  auto& offers = services.AddComponent<Shop>();
  offers._itemsGroups = catalog.shopGroups;
  offers._currencySprites = catalog.currencySprites;
  shop = offers;
  auto& queue = services.AddComponent<GiftsQueue>();
  queue._receivingQueue = catalog.gifts;
  gifts = queue;
}

void ItemScreens::BuildShop(engine::World& world, const ItemCatalog& catalog, Transform& canvas) {
  GameObject& root = world.CreateObject("ItemShop", &canvas);
  root.AddComponent<RectTransform>().StretchToParent();
  // The viewer is on the root and not on the panel, because the open button has to work while the
  // panel is off.
  auto& shopViewer = root.AddComponent<ShopViewer>();

  // The panel dims the level and takes every press that misses its buttons.
  GameObject& panel = world.CreateObject("ItemShopPanel", &root.transform());
  panel.AddComponent<RectTransform>().StretchToParent();
  // Light, and the card low on the screen: the creature stays in sight, wearing what is equipped.
  UiParts::Panel(panel, {0, 0, 0, 0.2f});
  // Low on the screen by its numbers: on a canvas 1920 high the centre is at 451, so the card runs
  // from about 21 to 881 and leaves the upper half free.
  auto& card = UiParts::Centred(world, "ItemShopCard", panel.transform(), {0.5f, 0.235f}, {980, 860});
  UiParts::Decoration(card.gameObject(), kCard, "rounded");
  Transform& at = card.transform();
  auto& title = UiParts::Centred(world, "Title", at, {0.5f, 0.94f}, {600, 90});
  TextLabel(world, title.transform(), "shop_title", "ITEMS", 62, kGold);
  auto& closeRect = UiParts::Centred(world, "ItemShopClose", at, {0.93f, 0.935f}, {96, 96});
  UiParts::Panel(closeRect.gameObject(), {0.85f, 0.3f, 0.3f, 1}, "circle");
  shopViewer.close = closeRect.gameObject().AddComponent<engine::Button>();
  UiParts::Label(world, closeRect.transform(), "X", 56, TextAnchor::MiddleCenter);

  auto& itemView = UiParts::Centred(world, "ItemView", at, {0.08f, 0.935f}, {90, 90});
  engine::Image& viewImage = UiParts::Decoration(itemView.gameObject(), Color::White(), "circle");
  // Off at the start, when no item has been selected. The tabs share this one picture.
  itemView.gameObject().SetActive(false);

  // One equip button and one buy button serve the whole card. They are built before the loop
  // because each tab gets a reference to both.
  engine::Button& equip = PanelButton(world, at, "EquipButton", {0.5f, 0.215f}, {360, 110}, {200, 0}, kGold);
  TextLabel(world, equip.transform(), "shop_equip", "EQUIP", 46, kInk);
  BuyButton& buy = BuildBuyButton(world, at);

  for (size_t t = 0; t < catalog.tabs.size(); ++t) {
    const ShopTabContent& content = catalog.tabs[t];
    // Centres the row of tabs: two tabs give -150 and 150, three give -300, 0 and 300. The casts
    // come before the subtraction, so the unsigned index cannot wrap below zero. Three tabs reach
    // 440 from the centre, inside the card's half width of 490; a fourth would reach 590 and stick
    // out.
    const float x = (static_cast<float>(t) - (static_cast<float>(catalog.tabs.size()) - 1) * 0.5f) * 300;
    engine::Button& tabRect = PanelButton(world, at, "Tab" + content.shopGroup, {0.5f, 0.84f}, {280, 90},
                                          {x, 0}, {0.3f, 0.32f, 0.55f, 1});
    auto& tabButton = tabRect.gameObject().AddComponent<TabButton>();
    tabButton.button = tabRect;
    tabButton.selectedImage = Marker(world, tabRect.transform(), "TabSelected", {0.5f, 0.5f}, {290, 100},
                                     {1, 1, 1, 0.3f}, "rounded");
    // Tabs start unmarked; which one is open is not decided here.
    tabButton.selectedImage->SetActive(false);
    // The title is the language key, and the group's name doubles as the English text.
    TextLabel(world, tabRect.transform(), content.title, content.shopGroup, 44);

    auto& grid = UiParts::Centred(world, "Grid" + content.shopGroup, at, {0.5f, 0.51f}, {740, 440});
    auto& tab = grid.gameObject().AddComponent<ExampleShopTab>();
    // Tab and button refer to each other: the tab knows its button here, and the button gets its
    // tab once the cells are in.
    tab.openTabButton = tabButton;
    tab.rectTransform = grid;
    tab._isItemsEquipable = true;
    tab._equipOnSelect = content.equipOnSelect;
    tab._equipButton = equip;
    tab._buyButton = buy;
    tab._itemView = viewImage;
    // The tab finds its goods by exact group name. If two groups share the name, the last one
    // wins; if none matches, the tab's group stays as it was created.
    for (const ShopItemsGroup& group : catalog.shopGroups) {
      if (group.Name == content.shopGroup) tab._shopItemsGroup = group;
    }
    // A tab draws over the ones before it: each grid's background hides the grids beneath.
    UiParts::Decoration(grid.gameObject(), kCard, "rounded");
    // The number of cells is fixed, whatever the size of the group. They are added in reading
    // order, so the position in itemButtons is also the place in the grid.
    for (int i = 0; i < kCellsPerTab; ++i)
      tab.itemButtons.emplace_back(Cell(world, grid.transform(), i));
    tabButton.tabToOpen = tab;
    // The viewer and the tabs member get the same tabs in catalogue order, so an index means the
    // same tab in both.
    shopViewer.tabs.emplace_back(tab);
    tabs.emplace_back(tab);
  }

  engine::Button& money = PanelButton(world, at, "MoneyForVideo", {0.5f, 0.075f}, {600, 100}, {0, 0}, kGreen);
  auto& getMoney = money.gameObject().AddComponent<GetMoneyForVideo>();
  getMoney.button = money;
  getMoney._moneyAmount = catalog.moneyForVideo;
  // Coins start from the pressed button itself.
  getMoney.coinsMoveFrom = money.transform();
  const std::string coins = std::to_string(catalog.moneyForVideo);
  // Built without text, because Show fills it with the amount. For an amount of 100 the English
  // text is "+100  FOR AN AD".
  engine::Text& moneyLabel = UiParts::Label(world, money.transform(), "", 44, TextAnchor::MiddleCenter);
  Quorvel::Tessel::LocalizedText::Show(moneyLabel, "shop_money_for_video", {coins},
                                       "+" + coins + "  FOR AN AD");
  moneyForVideo = getMoney;
  shopViewer.container = panel;
  // The shop starts closed. The open button below hangs on the root, so it stays in view.
  panel.SetActive(false);

  // On the right: under the level road on a tall screen; under the skin shop's button on a wide one, whose
  // canvas is too short for the tall place.
  constexpr HudLayout::Placement kOpenTall{{1, 0}, {-20, 1260}};
  // The two places count from different corners: the tall one 1260 up from the bottom right, the
  // wide one 330 down from the top right.
  constexpr HudLayout::Placement kOpenWide{{1, 1}, {-20, -330}};
  auto& open = UiParts::Element(world, "ItemShopButton", root.transform(), kOpenTall.anchor, {230, 140},
                                kOpenTall.position);
  // The layout is optional. On a canvas without one, the button keeps the tall place it was
  // created with.
  if (auto* layout = canvas.gameObject().GetComponent<HudLayout>()) layout->Add(open, kOpenTall, kOpenWide);
  UiParts::Panel(open.gameObject(), {0.2f, 0.55f, 0.85f, 1}, "rounded");
  shopViewer.open = open.gameObject().AddComponent<engine::Button>();
  TextLabel(world, open.transform(), "shop_open", "ITEMS", 52);
  // Part of the open button and not of the panel, so news of items can be seen while the shop is
  // closed.
  auto& badge = UiParts::Centred(world, "NewItems", open.transform(), {0.95f, 0.95f}, {50, 50});
  UiParts::Decoration(badge.gameObject(), {0.9f, 0.2f, 0.25f, 1}, "circle");
  UiParts::Label(world, badge.transform(), "!", 38, TextAnchor::MiddleCenter);
  shopViewer.newItemIndicator = badge.gameObject();
  viewer = shopViewer;

  // The shop belongs to the pre-play screen: it goes when the try starts.
  root.AddComponent<DeactivateOnStart>();
}

namespace {

// Builds either of the gift card's two video offers; just the name, the key and the English text
// differ. Both take the same place on the card, so no more than one should be active at a time.
RewardedPanel& Offer(engine::World& world, Transform& parent, const std::string& name, const std::string& key,
                     const std::string& english) {
  // On the 900-unit card the offer runs from 33 to 363, just below the progress bar, whose lower
  // edge is at 375. A taller offer would run into the bar.
  auto& rect = UiParts::Centred(world, name, parent, {0.5f, 0.22f}, {820, 330});
  UiParts::Decoration(rect.gameObject(), {0.16f, 0.17f, 0.3f, 1}, "rounded");
  auto& offer = rect.gameObject().AddComponent<RewardedPanel>();
  offer.maxTime = 5;
  offer.minTime = 0;
  offer.showNoThanksButton = true;
  offer.showDelay = 1.5f;
  engine::Button& accept =
      PanelButton(world, rect.transform(), "Accept", {0.5f, 0.62f}, {600, 130}, {0, 0}, kGreen);
  TextLabel(world, accept.transform(), key, english, 48);
  offer.getRewardButton = accept;
  auto& timer = UiParts::Centred(world, "Timer", rect.transform(), {0.9f, 0.62f}, {90, 90});
  // The first text matches maxTime, so change the two together.
  offer.timerText = UiParts::Label(world, timer.transform(), "5", 50, TextAnchor::MiddleCenter, kGold);
  engine::Button& decline =
      PanelButton(world, rect.transform(), "NoThanks", {0.5f, 0.17f}, {380, 80}, {0, 0}, {1, 1, 1, 0.12f});
  TextLabel(world, decline.transform(), "gift_no_thanks", "No, thanks", 40);
  offer.noThanksButton = decline;
  // Switched off separately from the offer: activating the offer does not by itself bring this
  // button into view.
  decline.gameObject().SetActive(false);
  rect.gameObject().SetActive(false);
  return offer;
}

}  // namespace

void ItemScreens::BuildGiftPanel(engine::World& world, Transform& canvas) {
  GameObject& root = world.CreateObject("GiftPanel", &canvas);
  root.AddComponent<RectTransform>().StretchToParent();
  auto& panel = root.AddComponent<GiftProgressUpdatePanel>();

  GameObject& container = world.CreateObject("GiftPanelContainer", &root.transform());
  container.AddComponent<RectTransform>().StretchToParent();
  // Dims the level and takes the presses that miss the card's buttons, so nothing beneath the
  // panel reacts.
  UiParts::Panel(container, {0, 0, 0, 0.45f});
  // Laid out for the tall reference screen; a wide one shows it whole above the advert banner.
  GameObject& box = world.CreateObject("GiftCardFit", &container.transform());
  box.AddComponent<RectTransform>();
  auto& fit = box.AddComponent<FitToScreen>();
  fit.column = FitToScreen::Column::Middle;
  // The band the card fills, from the same constants that place it. For a height of 1920 the
  // centre is at 691.2, so the band runs from 241.2 to 1141.2. Move the card through the constants
  // and the fit follows.
  fit.usedBottom = kGiftCardCentre * fit.size.y - kGiftCardSize.y / 2;
  fit.usedTop = kGiftCardCentre * fit.size.y + kGiftCardSize.y / 2;
  fit.bottomMargin = FitToScreen::kBannerStrip;
  // A child of the fitted box and not of the container, so the fit applies to the card with all
  // its contents.
  auto& card = UiParts::Centred(world, "GiftCard", box.transform(), {0.5f, kGiftCardCentre}, kGiftCardSize);
  UiParts::Decoration(card.gameObject(), {0.1f, 0.1f, 0.16f, 0.97f}, "rounded");
  Transform& at = card.transform();
  auto& title = UiParts::Centred(world, "Title", at, {0.5f, 0.91f}, {800, 100});
  TextLabel(world, title.transform(), "gift_title", "NEXT GIFT", 66, kGold);
  // Created before the picture, with the same size and anchor but moved 10 right and 12 down, so
  // it shows as a shadow behind it.
  auto& shadow = UiParts::Centred(world, "GiftShadow", at, {0.5f, 0.68f}, {240, 240}, {10, -12});
  panel._giftShadowImage = UiParts::Decoration(shadow.gameObject(), {0, 0, 0, 0.5f}, "circle");
  auto& picture = UiParts::Centred(world, "GiftImage", at, {0.5f, 0.68f}, {240, 240});
  panel._giftImage = UiParts::Decoration(picture.gameObject(), Color::White(), "circle");

  auto& bar = UiParts::Centred(world, "GiftBar", at, {0.5f, 0.45f}, {700, 60});
  UiParts::Decoration(bar.gameObject(), {0.05f, 0.05f, 0.08f, 0.9f}, "rounded");
  auto& progress = bar.gameObject().AddComponent<NextGiftProgressBar>();
  GameObject& fill = world.CreateObject("GiftFill", &bar.transform());
  fill.AddComponent<RectTransform>().StretchToParent();
  progress.progressBarImage = UiParts::Decoration(fill, kGold);
  progress.smoothType = SmoothType::VisuallyOnly;
  progress.smoothDuration = 1;
  // Created after the fill, so the percentage stays readable on top of it.
  progress.progressText = UiParts::Label(world, bar.transform(), "0%", 40, TextAnchor::MiddleCenter);
  panel._nextGiftProgress = progress;

  // Offer returns both switched off. The members and the panel refer to the same two objects, so a
  // change made through one is seen through the other.
  boostPanel = Offer(world, at, "BoostPanel", "gift_boost", "BOOST  (AD)");
  unlockPanel = Offer(world, at, "UnlockPanel", "gift_unlock", "GET IT NOW  (AD)");
  panel._boostPanel = boostPanel;
  panel._unlockPanel = unlockPanel;
  // The container is a child of the panel's own object: hiding it clears the screen while the
  // panel component stays active and can show it again.
  panel._panelContainer = container;
  giftPanel = panel;
}

}  // namespace game
