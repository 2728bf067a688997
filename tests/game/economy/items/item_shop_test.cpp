// The item shop as the player uses it: cells by item state, buying for coins and by videos (one video at a
// time, the count kept across launches), equipping one item per group, the red price and dimmed buy
// button, the new-item badge, the tabs, money for a video, and the base tab that fails its operations.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/support/temp_dir.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/items/equipped_items_view.h"
#include "game/economy/items/get_money_for_video.h"
#include "item_scene.h"

namespace game {
namespace {

using testing::ItemScene;
using testing::ItemSceneOptions;

// Positions in the tabs list of kSmallCatalog; reordering that list means changing these.
constexpr size_t kHats = 0;
constexpr size_t kEyes = 1;

// Puts the amount straight into the store under the wallet's own key, before a wallet exists.
// Reusing the options for a relaunch sets the coins back to this amount.
ItemSceneOptions WithCoins(int coins) {
  ItemSceneOptions options;
  options.before = [coins] { engine::PlayerPrefs::SetInt("CoinAmount", coins); };
  return options;
}

// A cell as the player reads it: "locked", "owned", or the price ("1 video" shows only the icon), with
// "!" for red, "*" for equipped and "new" for the badge.
std::string Cell(ShopItemButton& cell) {
  std::string shown;
  switch (cell.status()) {
    case AvailableStatus::Locked:
      shown = "locked";
      break;
    case AvailableStatus::AvailableToUse:
      shown = "owned";
      break;
    case AvailableStatus::AvailableToShopForCurrency:
      // The text object is hidden for a one-video price, so its own flag tells a shown number from
      // the bare icon.
      shown = cell._priceAmountText->gameObject().activeSelf() ? cell._priceAmountText->text() : "icon";
      // Compares the drawn colour, so the mark reflects what the cell last displayed and not a
      // fresh look at the wallet. That is how a missed refresh would be noticed.
      if (cell._priceAmountText->color() == ShopItemButton::kUnaffordable) shown += "!";
      break;
  }
  if (cell.equippedImage->activeSelf()) shown += "*";
  if (cell.isNewItemImage->gameObject().activeSelf()) shown += " new";
  return shown;
}

// Joins the five hat cells in catalogue order, so one string comparison covers the whole tab and a
// failure prints all of it.
std::string Hats(ItemScene& scene) {
  std::string shown;
  for (const char* item : {"Cap", "Bowler", "Party", "Helmet", "Crown"})
    shown += (shown.empty() ? "" : ", ") + Cell(scene.cell(kHats, item));
  return shown;
}

TEST(ItemShopTest, CellsShowTheItemsStateAndACoinPurchaseUnlocksInOneStep) {
  ItemScene scene(WithCoins(40));
  scene.viewer().OpenShop();
  // With 40 coins the Cap at 50 is red and the Bowler at 30 is not. The Party's 3 counts videos,
  // which coins do not affect, and the last two are not offered yet.
  EXPECT_EQ(Hats(scene), "50!, 30, 3, locked, locked");

  ASSERT_TRUE(scene.ClickItem(kHats, "Helmet"));
  EXPECT_FALSE(scene.BuyShown(kHats)) << "a locked item only shows its picture";
  ASSERT_TRUE(scene.ClickItem(kHats, "Bowler"));
  ASSERT_TRUE(scene.BuyShown(kHats));
  ASSERT_TRUE(scene.ClickBuy(kHats));
  // 40 - 30 = 10, paid and unlocked within the click, with no frame in between.
  EXPECT_EQ(scene.Coins(), 10);
  EXPECT_TRUE(scene.owned("Bowler").IsUnlockedToUse());
  EXPECT_FALSE(scene.BuyShown(kHats));
  EXPECT_TRUE(scene.EquipShown(kHats)) << "the bought item is offered for equipping at once";
  EXPECT_EQ(Hats(scene), "50!, owned, 3, locked, locked");
  EXPECT_EQ(scene.offer("Bowler").PriceAmount(), 30) << "a coin price is never written down";

  // A second tap on the bought item's buy button (had it stayed) would pay nothing more.
  scene.tab(kHats).TryBuyForCoins("Bowler");
  EXPECT_EQ(scene.Coins(), 10);
}

TEST(ItemShopTest, TooFewCoinsDimTheBuyButtonAndEarningThemLightsItWithoutReopening) {
  ItemScene scene(WithCoins(40));
  ASSERT_TRUE(scene.ClickItem(kHats, "Cap"));
  BuyButton& buy = *scene.tab(kHats)._buyButton;
  ASSERT_TRUE(scene.BuyShown(kHats));
  EXPECT_FLOAT_EQ(buy.buttonGroup->alpha(), 0.5f);
  // The half alpha is only the look; this flag is what makes the button refuse clicks.
  EXPECT_FALSE(buy._button->IsInteractable());
  EXPECT_EQ(buy._priceAmountText->color(), ShopItemButton::kUnaffordable);
  EXPECT_FALSE(scene.ClickBuy(kHats)) << "a dimmed button takes no click";
  // Calls the purchase directly, past the disabled button: 40 held against a price of 50.
  scene.tab(kHats).TryBuyForCoins("Cap");
  EXPECT_EQ(scene.Coins(), 40) << "and a purchase asked for anyway checks the wallet again";

  // The selected item stays selected while the wallet's change event updates button and cell; no
  // frame is stepped before the checks.
  scene.SetCoins(50);
  EXPECT_FLOAT_EQ(buy.buttonGroup->alpha(), 1);
  EXPECT_TRUE(buy._button->IsInteractable());
  EXPECT_EQ(buy._priceAmountText->color(), ShopItemButton::kAffordable);
  EXPECT_EQ(Cell(scene.cell(kHats, "Cap")), "50");
  ASSERT_TRUE(scene.ClickBuy(kHats));
  // 50 - 50 = 0: holding exactly the price is enough.
  EXPECT_EQ(scene.Coins(), 0);
  EXPECT_TRUE(scene.owned("Cap").IsUnlockedToUse());
}

TEST(ItemShopTest, AThreeVideoItemCountsDownOneWatchedVideoAtATimeAcrossLaunches) {
  // Outlives both scenes below, so the second one reads what the first one stored.
  engine::testing::TempDir dir;
  ItemSceneOptions options;
  options.world.dataDir = dir.path();
  {
    // The inner block ends the first scene before the second is built, as a real relaunch would.
    ItemScene scene(options);
    ASSERT_TRUE(scene.ClickItem(kHats, "Party"));
    ASSERT_TRUE(scene.ClickBuy(kHats));
    ASSERT_EQ(*scene.requests, std::vector<std::string>{"UnlockItemParty"});
    // A second tap while the video plays asks for nothing more, so one payout counts once.
    ASSERT_TRUE(scene.ClickBuy(kHats));
    // The click itself is accepted, unlike on a dimmed button; the tab is what ignores it while a
    // request is open.
    EXPECT_EQ(scene.requests->size(), 1u);
    scene.Pay();
    // Each payout lowers the price by one, 3 to 2, and for video items the remaining count is
    // stored.
    EXPECT_EQ(scene.offer("Party").PriceAmount(), 2);
    EXPECT_EQ(Cell(scene.cell(kHats, "Party")), "2");
    EXPECT_EQ(scene.tab(kHats)._buyButton->_priceAmountText->text(), "2");
    // A new request is possible again because the payout closed the earlier one.
    ASSERT_TRUE(scene.ClickBuy(kHats));
    scene.Fail();
    EXPECT_EQ(scene.offer("Party").PriceAmount(), 2) << "a skipped video changes nothing";
    scene.test.Step();
  }
  ItemScene relaunched(options);
  EXPECT_EQ(relaunched.offer("Party").PriceAmount(), 2);
  // The remaining two videos take the price from 2 to 1 to 0, and reaching the end unlocks the
  // item. The cell is clicked anew in each round before buying.
  for (int video = 0; video < 2; ++video) {
    ASSERT_TRUE(relaunched.ClickItem(kHats, "Party"));
    ASSERT_TRUE(relaunched.ClickBuy(kHats));
    relaunched.Pay();
  }
  EXPECT_TRUE(relaunched.owned("Party").IsUnlockedToUse());
  EXPECT_EQ(Cell(relaunched.cell(kHats, "Party")), "owned");
}

TEST(ItemShopTest, AVideoThatPaysAfterTheShopIsGoneChangesNothing) {
  ItemScene scene;
  ASSERT_TRUE(scene.ClickItem(kHats, "Party"));
  ASSERT_TRUE(scene.ClickBuy(kHats));
  // Removes the shop's screen while a video is open. The Shop's own item data is still there,
  // which is why the price can be read below.
  scene.test.world().Destroy(scene.viewer().gameObject());
  scene.test.Step();
  scene.Pay();
  // The payout finds no tab left to count it, so all 3 videos remain due.
  EXPECT_EQ(scene.offer("Party").PriceAmount(), 3);
}

TEST(ItemShopTest, AOneVideoItemShowsTheVideoBlockAndNoPriceAndOneVideoOwnsIt) {
  // The lambda is called on the spot, which lets the options be filled in within the constructor's
  // argument.
  ItemScene scene([] {
    ItemSceneOptions options;
    // Crown: a one-video item, offered once its gift was received.
    options.before = [] { engine::PlayerPrefs::SetInt("CrownIsUnlockedToShop", 1); };
    return options;
  }());
  ASSERT_TRUE(scene.ClickItem(kHats, "Crown"));
  BuyButton& buy = *scene.tab(kHats)._buyButton;
  // A price of exactly one video swaps the normal price block for the video block; the two are not
  // shown together.
  EXPECT_TRUE(buy._oneVideoBlock->activeSelf());
  EXPECT_FALSE(buy._buyForBlock->activeSelf());
  EXPECT_EQ(Cell(scene.cell(kHats, "Crown")), "icon");
  ASSERT_TRUE(scene.ClickBuy(kHats));
  scene.Pay();
  EXPECT_TRUE(scene.owned("Crown").IsUnlockedToUse());
}

TEST(ItemShopTest, EquippingOneItemTakesTheOthersOfItsGroupOffAndTheCreatureWearsIt) {
  engine::testing::TempDir dir;
  // 200 coins cover the Cap at 50 and the Bowler at 30 with 120 to spare.
  ItemSceneOptions options = WithCoins(200);
  options.world.dataDir = dir.path();
  {
    ItemScene scene(options);
    EXPECT_FALSE(scene.owned("Plain").IsEquipped()) << "usable from the start is not equipped";
    EXPECT_TRUE(scene.owned("Plain").IsUnlockedToUse());
    // Getting the -1 fallback back proves that no key was written: the right to use this item
    // comes from the catalogue's usableByDefault.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlainIsUnlockedToUse", -1), -1);
    // The Cap is equipped first and then replaced by the Bowler, so it should end up owned but not
    // worn.
    for (const char* hat : {"Cap", "Bowler"}) {
      ASSERT_TRUE(scene.ClickItem(kHats, hat));
      ASSERT_TRUE(scene.ClickBuy(kHats));
      ASSERT_TRUE(scene.ClickEquip(kHats));
    }
    // The eyes tab equips on selection.
    ASSERT_TRUE(scene.ClickItem(kEyes, "Plain"));
    // With equipOnSelect the click has already equipped the item, so there is nothing left for an
    // equip button to do.
    EXPECT_FALSE(scene.EquipShown(kEyes));
    EXPECT_TRUE(scene.owned("Plain").IsEquipped());
    scene.test.Step();
    // One entry per group, the hat before the eyes, with no trace of the Cap that was taken off.
    EXPECT_EQ(scene.screens.worn->Worn(), (std::vector<std::string>{"Bowler", "Plain"}));
    EXPECT_EQ(Hats(scene), "owned, owned*, 3, locked, locked");
  }
  // Ownership and the equipped state come from the saved data. The coins are written to 200 again,
  // but nothing is bought from here on.
  ItemScene relaunched(options);
  EXPECT_FALSE(relaunched.owned("Cap").IsEquipped());
  EXPECT_TRUE(relaunched.owned("Bowler").IsEquipped());
  EXPECT_TRUE(relaunched.owned("Plain").IsEquipped());
  relaunched.test.Step();
  EXPECT_EQ(relaunched.screens.worn->Worn(), (std::vector<std::string>{"Bowler", "Plain"}));

  // The Cap was bought in the first launch, so it goes straight to equipping.
  ASSERT_TRUE(relaunched.ClickItem(kHats, "Cap"));
  ASSERT_TRUE(relaunched.ClickEquip(kHats));
  EXPECT_TRUE(relaunched.owned("Cap").IsEquipped());
  EXPECT_FALSE(relaunched.owned("Bowler").IsEquipped());
  EXPECT_TRUE(relaunched.owned("Plain").IsEquipped()) << "another group keeps its item";
}

TEST(ItemShopTest, TheNewItemsBadgeShowsAGiftedItemUntilItIsClicked) {
  engine::testing::TempDir dir;
  ItemSceneOptions options;
  options.world.dataDir = dir.path();
  {
    ItemScene scene(options);
    ShopViewer& viewer = scene.viewer();
    EXPECT_FALSE(viewer.newItemIndicator->activeSelf()) << "items offered from the start are not new";
    // Unlocks the Helmet for the shop directly, without going through the gift panel.
    scene.offer("Helmet").UnlockToShop();
    scene.SetCoins(5);  // any coin change refreshes the badges
    EXPECT_TRUE(viewer.newItemIndicator->activeSelf());
    viewer.OpenShop();
    // The 5 coins are far below the price of 100, so the cell is red as well as new.
    EXPECT_EQ(Cell(scene.cell(kHats, "Helmet")), "100! new");
    ASSERT_TRUE(scene.ClickItem(kHats, "Helmet"));
    // Clicking removes the badge although nothing was bought, and the item stays locked behind its
    // price.
    EXPECT_EQ(Cell(scene.cell(kHats, "Helmet")), "100!");
    viewer.CloseShop();
    EXPECT_FALSE(viewer.newItemIndicator->activeSelf());
    scene.test.Step();
  }
  ItemScene relaunched(options);
  // That the item was seen is stored too, so the badge does not return on the next launch.
  EXPECT_FALSE(relaunched.viewer().newItemIndicator->activeSelf());
  EXPECT_TRUE(relaunched.offer("Helmet").IsUnlockedToShop());
}

TEST(ItemShopTest, TabsSwitchByTheirButtonsAndTheShopGoesWhenTheTryStartsOrEnds) {
  ItemScene scene;
  ShopViewer& viewer = scene.viewer();
  EXPECT_FALSE(viewer.opened());
  ASSERT_TRUE(viewer.open->Click());
  EXPECT_TRUE(viewer.opened());
  EXPECT_FALSE(viewer.open->gameObject().activeSelf());
  EXPECT_FALSE(scene.tab(kHats).selected() || scene.tab(kEyes).selected()) << "no tab until one is tapped";
  ASSERT_TRUE(scene.tab(kEyes).OpenTabButton()->button->Click());
  EXPECT_TRUE(scene.tab(kEyes).selected());
  ASSERT_TRUE(scene.tab(kHats).OpenTabButton()->button->Click());
  EXPECT_TRUE(scene.tab(kHats).selected());
  EXPECT_FALSE(scene.tab(kEyes).selected());
  // Siblings are drawn in order, so the selected tab has to be moved to the last place under its
  // parent.
  engine::Transform& grid = scene.tab(kHats).transform();
  EXPECT_EQ(grid.GetSiblingIndex(), grid.parent()->childCount() - 1) << "the selected tab is drawn on top";
  // A missing tab is refused with an exception instead of leaving the shop with nothing selected.
  EXPECT_THROW(viewer.SwitchTabs(nullptr), std::runtime_error);

  ASSERT_TRUE(viewer.close->Click());
  EXPECT_FALSE(viewer.opened());
  scene.hub().OnStartGame.Raise();
  // The shop was already closed, so opened() would prove nothing here; starting the try hides the
  // viewer's object as a whole.
  EXPECT_FALSE(viewer.gameObject().activeInHierarchy());
}

TEST(ItemShopTest, MoneyForAVideoPaysItsCoinsOnlyForAWatchedVideoAndReportsThePurchase) {
  ItemScene scene(WithCoins(5));
  std::vector<std::string> bought;
  // Notes id and currency of each reported purchase in order, which also reveals a report too
  // many.
  scene.hub().OnShopBuy.Add([&bought](const std::string& id, Templates::CurrencyType currency) {
    bought.push_back(id + " " + std::string(Templates::ToString(currency)));
  });
  scene.viewer().OpenShop();
  // Without the publisher SDK no video exists: nothing is paid.
  ASSERT_TRUE(scene.screens.moneyForVideo->button->Click());
  EXPECT_EQ(scene.Coins(), 5);
  // With the adverts off the helper pays at once.
  QuorvelAdsHelper::Instance().dontShowAds = true;
  ASSERT_TRUE(scene.screens.moneyForVideo->button->Click());
  // 5 + 40 from the catalogue's moneyForVideo = 45.
  EXPECT_EQ(scene.Coins(), 45);
  // A single entry after two clicks shows that the unpaid first click reported no purchase.
  EXPECT_EQ(bought, std::vector<std::string>{"GetSoftRewarded Video"});
}

// The base tab leaves selecting, equipping and buying to its subclasses.
class BareTab : public UniversalShopTab {
 public:
  using UniversalShopTab::OnBuyItem;
  using UniversalShopTab::OnEquipItem;
  using UniversalShopTab::OnItemSelected;
};

TEST(ItemShopTest, TheBaseTabFailsItsThreeOperations) {
  ItemScene scene;
  // BareTab makes the three operations public so that they can be called from here, and it needs
  // no tab set-up since each call fails by itself.
  auto& bare = scene.test.world().CreateObject("BareTab").AddComponent<BareTab>();
  EXPECT_THROW(bare.OnItemSelected("Cap"), std::logic_error);
  EXPECT_THROW(bare.OnEquipItem("Cap"), std::logic_error);
  EXPECT_THROW(bare.OnBuyItem("Cap"), std::logic_error);
  // The failure also leaves a log line with the operation and the item, so the exception is not
  // the only trace.
  EXPECT_TRUE(scene.test.log().Contains("OnEquipItem Cap"));
}

}  // namespace
}  // namespace game
