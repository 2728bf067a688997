// items.json: the shipped catalogue, and the authoring errors it is checked for, each named by the file,
// the JSON path and what was expected.
#include "game/content/item_content.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "content_error_of.h"
#include "economy/items/item_scene.h"
#include "scenes/shipped_content.h"

namespace game {
namespace {

using game::testing::ErrorOf;

// Looks at the shipped catalogue for variety rather than exact entries, so items can be added or
// repriced without touching this test.
TEST(ItemContent, TheShippedCatalogueHasTwoGroupsOfWornItemsAndAQueueOfEveryKindOfGift) {
  const ItemCatalog& items = testing::ShippedContent()->items;
  ASSERT_GE(items.inventoryGroups.size(), 2u);
  for (const InventoryItemsGroup& group : items.inventoryGroups) {
    // A worn item and its look are joined by name alone, so a renamed item without a renamed look
    // shows up here.
    for (const InventoryItemDataRef& item : group.Items)
      EXPECT_TRUE(items.looks.count(item->Name)) << item->Name << " is not drawn on the creature";
  }
  // Each flag is set by the first entry of its kind and stays set, whichever group holds it. One
  // entry may set two flags, as with a video item that is not in the shop by default.
  bool coin = false, video = false, gifted = false;
  for (const ShopItemsGroup& group : items.shopGroups) {
    for (const ShopItemDataRef& entry : group.Items) {
      coin |= entry->currencyType == Templates::CurrencyType::Coin;
      video |= entry->currencyType == Templates::CurrencyType::Video;
      gifted |= !entry->UnlockedToShopByDefault;
    }
  }
  // The three are checked together, so a failure does not say which kind is missing.
  EXPECT_TRUE(coin && video && gifted);
  ASSERT_GE(items.gifts.size(), 5u);
  bool toShop = false, toUse = false, boosted = false;
  for (const GiftItemData& gift : items.gifts) {
    toShop |= gift.UnlockType == UnlockType::UnlockToShop;
    toUse |= gift.UnlockType == UnlockType::UnlockToUse;
    // Boosting is independent of the unlock type, so the same gift can count for this flag and for
    // one of the two above.
    boosted |= gift.CanBeBoosted;
  }
  EXPECT_TRUE(toShop && toUse && boosted);
}

TEST(ItemContent, AuthoringErrorsNameTheFileThePathAndWhatWasExpected) {
  // One change to the small catalogue per case.
  struct Case {
    // Takes in enough of the surrounding text to pick out one entry: "Bowler" stands in both the
    // inventory and the shop, and the words after it tell them apart.
    const char* from;
    const char* to;
    // The start of the message, not all of it; what follows, such as the value found, is not
    // compared.
    const char* error;
  };
  // Most rows break a link between two sections, so each section is well formed and the error
  // comes from holding it against another. Removing the Helmet's shop entry is reported at the
  // gift that offers it, not in the shop. The row without "boost" shows that a missing boost
  // counts as not above 0.
  const Case cases[] = {
      {R"("item": "Bowler", "offered")", R"("item": "Bowlr", "offered")",
       "items.json: $.shop[0].entries[1].item: expected the name of an item of \"inventory\" (\"Bowlr\" is "
       "none)"},
      {R"({ "name": "Bowler",)", R"({ "name": "Cap",)",
       "items.json: $.inventory[0].items[1].name: expected an item name not used before (\"Cap\")"},
      {R"({ "group": "Eyes", "items")", R"({ "group": "Hats", "items")",
       "items.json: $.inventory[1].group: expected a group name not used before"},
      {R"({ "item": "Bowler", "offered": true, "currency": "Coin", "price": 30 })",
       R"({ "item": "Cap", "offered": true, "currency": "Coin", "price": 30 })",
       "items.json: $.shop[0].entries[1].item: expected an item not in the shop twice (\"Cap\")"},
      {R"({ "currency": "Video", "shape": "rounded" })", R"({ "currency": "Gem", "shape": "rounded" })",
       "items.json: $.shop[0].entries[2].currency: expected a currency with an entry in currencyIcons"},
      {R"("item": "Helmet", "unlock")", R"("item": "Hood", "unlock")",
       "items.json: $.gifts[0].item: expected the name of an item of \"inventory\" (\"Hood\" is none)"},
      {R"({ "item": "Helmet", "currency": "Coin", "price": 100 },)", "",
       "items.json: $.gifts[0].item: expected an item with a shop entry"},
      {R"("shopGroup": "Eyes")", R"("shopGroup": "Eye")",
       "items.json: $.tabs[1].shopGroup: expected the name of a group of \"shop\""},
      {R"("canBeBoosted": true, "boost": 50)", R"("canBeBoosted": true)",
       "items.json: $.gifts[1].boost: expected a boost above 0 for a gift that can be boosted"},
      {R"("increase": 25)", R"("increase": 0)",
       "items.json: $.gifts[0].increase: expected a whole number in [1, 100]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // A new string per case, so each change is made to the original catalogue and not on top of
    // the last.
    std::string text = testing::kSmallCatalog;
    const size_t at = text.find(c.from);
    // Without this, a `from` that no longer matches would pass npos to replace, which throws
    // std::out_of_range instead of saying which row is stale.
    ASSERT_NE(at, std::string::npos);
    // Changes the first match only, so `from` must not occur earlier in the catalogue than the
    // entry it is meant for.
    text.replace(at, std::string(c.from).size(), c.to);
    const std::string error = ErrorOf([&] { ItemContent::Read(text, "items.json"); });
    // Cuts the error to the expected length before comparing, and prints the whole of it on a
    // mismatch. substr accepts a length beyond the end, so a shorter error such as "no error"
    // simply compares unequal.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
  }
  // The unchanged catalogue has to load, which shows that the errors above come from the edits.
  EXPECT_EQ(ErrorOf([] { ItemContent::Read(testing::kSmallCatalog, "items.json"); }), "no error");
}

}  // namespace
}  // namespace game
