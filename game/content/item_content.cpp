/*
 * Turns the item catalogue's JSON into an ItemCatalog, one section after another. A Reader lives
 * for one such pass and remembers the names and currencies met so far, and later sections check
 * their references against that memory. The order of calls in Read is therefore part of the
 * checking: a section read before the one it refers to would find nothing and reject valid
 * content. Shop entries and gifts point to the inventory's own item records, which Item() looks up
 * by name.
 */
#include "game/content/item_content.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "game/content/content_reader.h"
#include "game/publisher_sdk/language_table.h"

namespace game {
namespace {

using Templates::CurrencyType;

constexpr int kMaxPrice = 1000000000;
constexpr Limit kLookOffset{-5, 5};
// The lower bound is above zero, so a part cannot be authored flat or inside out.
constexpr Limit kLookSize{0.01f, 5};
constexpr Limit kLookAngle{-360, 360};

// The final return serves "Coin". A name added to the list without a line of its own here would
// also come out as Coin.
CurrencyType ReadCurrency(const ContentReader& in, std::string_view key) {
  const std::string name = in.Choice(key, {"Coin", "Video", "Gem"});
  if (name == "Video") return CurrencyType::Video;
  if (name == "Gem") return CurrencyType::Gem;
  return CurrencyType::Coin;
}

ItemSprite ReadSprite(const ContentReader& in) {
  ItemSprite sprite;
  sprite.shape = in.Choice("shape", {"circle", "rounded", "star", "coin", "finger"});
  sprite.color = in.ColorValue("color", engine::Color::White());
  return sprite;
}

// The names are capitalised here, while looks.cpp reads the same five shapes in lower case, so a
// part cannot be copied between the two files unchanged. The final return serves "Box".
engine::PrimitiveShape ReadShape(const ContentReader& in) {
  const std::string shape = in.Choice("shape", {"Box", "Sphere", "Capsule", "Cylinder", "Cone"});
  if (shape == "Sphere") return engine::PrimitiveShape::Sphere;
  if (shape == "Capsule") return engine::PrimitiveShape::Capsule;
  if (shape == "Cylinder") return engine::PrimitiveShape::Cylinder;
  if (shape == "Cone") return engine::PrimitiveShape::Cone;
  return engine::PrimitiveShape::Box;
}

// An item without "look" gives an empty list, which Inventory takes to mean no look at all. Shape,
// size and colour have no fallback; a part that says nothing else sits on the head, unshifted and
// unturned.
std::vector<ItemLookPart> ReadLook(const ContentReader& item) {
  std::vector<ItemLookPart> parts;
  for (const ContentReader& entry : item.OptionalArray("look", 16)) {
    ItemLookPart part;
    part.on = entry.Choice("on", "head", {"head", "eyes"}) == "eyes" ? ItemLookPart::Attach::Eyes
                                                                     : ItemLookPart::Attach::Head;
    part.shape = ReadShape(entry);
    part.offset = entry.Vector3("offset", engine::Vec3(0), kLookOffset);
    part.size = entry.Vector3("size", kLookSize);
    part.rotation = entry.Vector3("rotation", engine::Vec3(0), kLookAngle);
    part.color = entry.ColorValue("color");
    parts.push_back(part);
  }
  return parts;
}

class Reader {
 public:
  explicit Reader(ItemCatalog& catalog) : catalog_(catalog) {}

  // Has to run first: it fills items_, through which shop entries and gifts find their item.
  void Inventory(const ContentReader& file) {
    std::set<std::string, std::less<>> groups;
    for (const ContentReader& in : file.Array("inventory", 1, 16)) {
      InventoryItemsGroup group;
      group.Name = in.String("group");
      if (!groups.insert(group.Name).second) in.Fail("group", "a group name not used before");
      for (const ContentReader& entry : in.Array("items", 1, 32)) {
        auto item = std::make_shared<InventoryItemData>();
        item->Name = entry.String("name");
        if (item->Name.empty()) entry.Fail("name", "a name");
        // items_ spans all groups, so an item name is unique in the whole inventory and not just
        // within its group.
        if (items_.count(item->Name))
          entry.Fail("name", "an item name not used before (\"" + item->Name + "\")");
        item->Icon = ReadSprite(entry.Child("icon"));
        item->UnlockedToUseByDefault = entry.Bool("usableByDefault", false);
        std::vector<ItemLookPart> look = ReadLook(entry);
        // Only items with at least one part get an entry, so code that looks an item up here must
        // expect to find none.
        if (!look.empty()) catalog_.looks[item->Name] = std::move(look);
        // The index and the group hold the same record, so what Item() hands out later is the
        // inventory's own object.
        items_[item->Name] = item;
        group.Items.push_back(item);
      }
      catalog_.inventoryGroups.push_back(std::move(group));
    }
  }

  // A currency may go without an icon here as long as no shop price uses it; ShopGroups makes that
  // check against icons_.
  void Currencies(const ContentReader& file) {
    for (const ContentReader& in : file.Array("currencyIcons", 1, 3)) {
      CurrencySprite entry;
      entry.Currency = ReadCurrency(in, "currency");
      if (!icons_.insert(entry.Currency).second) in.Fail("currency", "a currency without an icon so far");
      entry.Sprite = ReadSprite(in);
      catalog_.currencySprites.push_back(entry);
    }
  }

  // Needs items_ from Inventory and icons_ from Currencies, and leaves behind inShop_ for Gifts
  // and shopGroups_ for Tabs.
  void ShopGroups(const ContentReader& file) {
    std::set<std::string, std::less<>> groups;
    for (const ContentReader& in : file.Array("shop", 1, 16)) {
      ShopItemsGroup group;
      group.Name = in.String("group");
      if (!groups.insert(group.Name).second) in.Fail("group", "a group name not used before");
      // A tab shows at most six cells.
      for (const ContentReader& entry : in.Array("entries", 1, 6)) {
        auto data = std::make_shared<ShopItemData>();
        data->InventoryData = Item(entry, "item");
        // inShop_ is a member and not a local like groups, so an item offered in one group is
        // refused in every later group too.
        if (!inShop_.insert(data->InventoryData->Name).second)
          entry.Fail("item", "an item not in the shop twice (\"" + data->InventoryData->Name + "\")");
        data->UnlockedToShopByDefault = entry.Bool("offered", false);
        data->currencyType = ReadCurrency(entry, "currency");
        if (!icons_.count(data->currencyType))
          entry.Fail("currency", "a currency with an entry in currencyIcons");
        // The lower bound depends on the currency, which must be read before this. A price of 0
        // passes for Coin or Gem and fails for Video, where the least is 1.
        data->PriceAmount =
            entry.Integer("price", data->currencyType == CurrencyType::Video ? 1 : 0, kMaxPrice);
        group.Items.push_back(data);
      }
      catalog_.shopGroups.push_back(std::move(group));
    }
    // The set holds copies of the names, so it is still whole after the groups themselves were
    // moved into the catalogue.
    shopGroups_ = std::move(groups);
  }

  void Tabs(const ContentReader& file) {
    for (const ContentReader& in : file.Array("tabs", 1, 8)) {
      ShopTabContent tab;
      tab.shopGroup = in.String("shopGroup");
      if (!shopGroups_.count(tab.shopGroup)) in.Fail("shopGroup", "the name of a group of \"shop\"");
      tab.title = in.String("title");
      // The title is a key and not the text shown. ReadLanguages demands a text for each key of
      // this same list, so a title that passes has an entry in every language.
      const auto& keys = Quorvel::Tessel::LanguageTable::kTextKeys;
      if (std::find(keys.begin(), keys.end(), tab.title) == keys.end())
        in.Fail("title", "a text key of the language table (\"shop_tab_...\")");
      tab.equipOnSelect = in.Bool("equipOnSelect", false);
      catalog_.tabs.push_back(tab);
    }
  }

  // Runs after ShopGroups, since each gift is looked up in inShop_. The list may be empty.
  void Gifts(const ContentReader& file) {
    std::set<std::string, std::less<>> gifted;
    for (const ContentReader& in : file.Array("gifts", 0, 64)) {
      GiftItemData gift;
      gift.InventoryData = Item(in, "item");
      const std::string& name = gift.InventoryData->Name;
      if (!gifted.insert(name).second) in.Fail("item", "an item that is not a gift twice (\"" + name + "\")");
      if (!inShop_.count(name))
        in.Fail("item", "an item with a shop entry (a received gift is offered there)");
      gift.UnlockType = in.Choice("unlock", {"UnlockToShop", "UnlockToUse"}) == "UnlockToUse"
                            ? UnlockType::UnlockToUse
                            : UnlockType::UnlockToShop;
      gift.IncreaseValue = in.Integer("increase", 1, 100);
      gift.CanBeBoosted = in.Bool("canBeBoosted", false);
      gift.BoostValue = in.Integer("boost", 0, 0, 100);
      // With canBeBoosted true and "boost" left out, the value reads as 0 and fails. A boost of 20
      // without canBeBoosted is accepted and kept.
      if (gift.CanBeBoosted && gift.BoostValue == 0)
        in.Fail("boost", "a boost above 0 for a gift that can be boosted");
      catalog_.gifts.push_back(gift);
    }
  }

 private:
  InventoryItemDataRef Item(const ContentReader& in, std::string_view key) {
    const std::string name = in.String(key);
    auto it = items_.find(name);
    // Relies on Fail not returning: the next line would otherwise dereference the end iterator.
    if (it == items_.end()) in.Fail(key, "the name of an item of \"inventory\" (\"" + name + "\" is none)");
    return it->second;
  }

  // Sections are written straight into the caller's catalogue, which must outlive the Reader.
  ItemCatalog& catalog_;
  std::map<std::string, InventoryItemDataRef, std::less<>> items_;
  std::set<std::string, std::less<>> inShop_;
  std::set<std::string, std::less<>> shopGroups_;
  std::set<CurrencyType> icons_;
};

}  // namespace

ItemCatalog ItemContent::Read(const ContentReader& file) {
  ItemCatalog catalog;
  Reader reader(catalog);
  reader.Inventory(file);
  reader.Currencies(file);
  reader.ShopGroups(file);
  reader.Tabs(file);
  reader.Gifts(file);
  // The catalogue's own initial value is the fallback, so the default is kept in ItemCatalog
  // alone.
  catalog.moneyForVideo = file.Integer("moneyForVideo", catalog.moneyForVideo, 0, 1000000);
  return catalog;
}

ItemCatalog ItemContent::Read(std::string_view text, const std::string& fileName) {
  ItemCatalog catalog;
  // The parsed file exists only as the callback's argument, so the result leaves through the
  // captured catalogue. The inner call picks the ContentReader overload and does not recurse.
  ContentReader::ReadText(text, fileName, [&](const ContentReader& file) { catalog = Read(file); });
  return catalog;
}

}  // namespace game
