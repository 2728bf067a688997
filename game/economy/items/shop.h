// Shop: the scene's shop entries by item name, one ShopItem per authored entry, built on first use, and
// the currency icons prices are shown with.
//
//   ShopItem& hat = Shop::Instance().GetItem("TopHat");
//   if (hat.IsUnlockedToShop()) ShowPrice(hat.PriceAmount(),
//   Shop::Instance().GetCurrencySprite(hat.CurrencyType()));
//
// Names come from the checked catalogue; GetItem of an unknown name throws std::out_of_range.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/items/currency_sprite.h"
#include "game/economy/items/shop_item.h"
#include "game/economy/items/shop_items_group.h"
#include "game/framework/singleton.h"

namespace game {

class Shop : public Singleton<Shop> {
 public:
  /// Authored.
  std::vector<ShopItemsGroup> _itemsGroups;
  std::vector<CurrencySprite> _currencySprites;

  std::map<std::string, ShopItem, std::less<>>& ItemsDictionary();
  void InitializeItemsDictionary();
  ShopItem& GetItem(const std::string& itemName);
  /// Null when no group has that name.
  const ShopItemsGroup* GetItemsGroup(const std::string& groupName) const;
  bool IsAllItemsUnlockedToShop(const std::string& groupName);
  /// The icon of the first entry for that currency; a plain white circle when none is authored.
  const ItemSprite& GetCurrencySprite(Templates::CurrencyType currencyType) const;

 private:
  std::optional<std::map<std::string, ShopItem, std::less<>>> _itemsDictionary;
};

}  // namespace game
