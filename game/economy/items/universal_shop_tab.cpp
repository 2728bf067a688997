/*
 * Runs selection, equipping and buying for one group of items. A cell click goes to OnItemClicked,
 * which remembers the cell and shows the button that fits its state; the buy and equip buttons
 * then act on that remembered cell. After a purchase or an equip, UpdateItemsStatuses replays the
 * click and redraws the cells. Item names taken from the cells are the keys into both Shop and
 * Inventory, and the virtual hooks are called at the points where a subclass must react.
 */
#include "game/economy/items/universal_shop_tab.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/economy/items/inventory.h"
#include "game/economy/items/shop.h"
#include "game/economy/player_wallet.h"
#include "game/framework/delay_handler.h"

namespace game {

using Templates::CurrencyType;

namespace {

// The item's name goes only to the log; the exception text names just the operation.
[[noreturn]] void NotImplemented(const std::string& what, const std::string& itemName) {
  engine::Log::Info(what + " " + itemName);
  throw std::logic_error(what + " is not implemented by this tab");
}

}  // namespace

void UniversalShopTab::Initialize() {
  ShopTab::Initialize();
  for (const engine::Ref<ShopItemButton>& cell : itemButtons) {
    // Cells start hidden and ShopItemButton::Initialize turns on those that get an item: with 3
    // items and 5 cells the last two stay hidden.
    if (cell) cell->gameObject().SetActive(false);
  }
  const size_t count = _shopItemsGroup.Items.size();
  if (count > itemButtons.size()) {
    engine::Log::Warning("shop tab " + name() + ": " + std::to_string(count) + " items but only " +
                         std::to_string(itemButtons.size()) + " cells; the rest are not shown");
  }
  for (size_t i = 0; i < count && i < itemButtons.size(); ++i) {
    // Item i belongs to cell i, so a null cell leaves its item out instead of shifting the rest.
    if (!itemButtons[i]) continue;
    itemButtons[i]->Initialize(*_shopItemsGroup.Items[i],
                               [this](ShopItemButton& clicked) { OnItemClicked(clicked); });
  }
  if (_buyButton) _buyButton->OnClicked.Add(*this, [this] { TryBuyItem(); });
  if (_equipButton) _equipButton->onClick.AddListener(*this, [this] { OnEquipButtonClicked(); });
  HideButtons();
}

void UniversalShopTab::HideButtons() {
  if (_buyButton) _buyButton->gameObject().SetActive(false);
  if (_equipButton) _equipButton->gameObject().SetActive(false);
}

void UniversalShopTab::UpdateItemsStatuses() {
  // Replaying the last click brings the buy or equip button in line with the new state. It also
  // calls OnItemSelected again, so an override must accept repeated calls for the same item.
  if (_lastClickedButton) OnItemClicked(*_lastClickedButton);
  for (size_t i = 0; i < _shopItemsGroup.Items.size() && i < itemButtons.size(); ++i) {
    if (itemButtons[i]) itemButtons[i]->UpdateStatus(_isItemsEquipable);
  }
}

void UniversalShopTab::OnItemClicked(ShopItemButton& itemButton) {
  _lastClickedButton = itemButton;
  // Both buttons go off first, so the paths that show neither, such as an item not offered or one
  // already equipped, leave none behind from the previous cell.
  HideButtons();
  const std::string itemName = itemButton.name();
  OnItemSelected(itemName);
  if (!itemButton.IsUnlockedToShop()) return;
  // Marking comes before the UpdateStatus call below, which then redraws the cell without its
  // new-item badge.
  Shop::Instance().GetItem(itemName).MarkAsViewedInShop();
  if (itemButton.IsUnlockedToUse()) {
    ShowEquipButtonOrEquip(itemName);
  } else {
    ShowBuyButton(itemName);
  }
  itemButton.UpdateStatus(_isItemsEquipable);
}

void UniversalShopTab::ShowEquipButtonOrEquip(const std::string& itemName) {
  if (!_isItemsEquipable || IsItemEquipped(itemName)) return;
  if (_equipOnSelect) {
    OnEquipItem(itemName);
    // The other cells of the group lose their equipped marker.
    for (size_t i = 0; i < _shopItemsGroup.Items.size() && i < itemButtons.size(); ++i) {
      if (itemButtons[i]) itemButtons[i]->UpdateStatus(true);
    }
    return;
  }
  if (_equipButton) _equipButton->gameObject().SetActive(true);
}

void UniversalShopTab::ShowBuyButton(const std::string& itemName) {
  if (!_buyButton) return;
  const ShopItem& item = Shop::Instance().GetItem(itemName);
  _buyButton->Show(item.CurrencyType(), item.PriceAmount());
}

bool UniversalShopTab::IsItemEquipped(const std::string& itemName) {
  return Inventory::Instance().GetItem(itemName).IsEquipped();
}

void UniversalShopTab::OnEquipButtonClicked() {
  if (_equipButton) _equipButton->gameObject().SetActive(false);
  if (!_lastClickedButton) return;
  OnEquipItem(_lastClickedButton->name());
  UpdateItemsStatuses();
}

void UniversalShopTab::TryBuyItem() {
  if (!_lastClickedButton) return;
  const std::string itemName = _lastClickedButton->name();
  switch (Shop::Instance().GetItem(itemName).CurrencyType()) {
    case CurrencyType::Video:
      TryBuyForVideo(itemName);
      break;
    case CurrencyType::Coin:
      TryBuyForCoins(itemName);
      break;
    default:
      break;
  }
}

void UniversalShopTab::TryBuyForCoins(const std::string& itemName) {
  InventoryItem& owned = Inventory::Instance().GetItem(itemName);
  // A second tap on an item just bought pays nothing more.
  if (owned.IsUnlockedToUse()) return;
  const ShopItem& item = Shop::Instance().GetItem(itemName);
  const std::string currency(Templates::ToString(item.CurrencyType()));
  auto& wallet = Templates::PlayerWallet::Instance();
  if (!wallet.HasCurrency(currency, item.PriceAmount())) return;
  // The wallet raises OnCurrencyChanged during this call, while the item still counts as not
  // owned. The refresh at the end of the method is therefore needed to replace the buy button.
  wallet.ChangeCurrency(currency, -item.PriceAmount());
  owned.UnlockToUse();
  OnBuyItem(itemName);
  UpdateItemsStatuses();
}

void UniversalShopTab::TryBuyForVideo(const std::string& itemName) {
  if (videoPending_ || Inventory::Instance().GetItem(itemName).IsUnlockedToUse()) return;
  videoPending_ = true;
  // Callbacks compare their captured number with the latest one: once a second request makes
  // videoRequest_ 2, those registered for request 1 do nothing.
  const int request = ++videoRequest_;
  // The ad callbacks can outlive the tab, so they hold a Ref and test it before touching any
  // member.
  engine::Ref<UniversalShopTab> self(this);
  auto& ads = Templates::Ads::AdsManager::Instance();
  ads.onRewardedAdRewarded.Add([self, request, itemName] {
    if (!self || self->videoRequest_ != request) return;
    self->videoPending_ = false;
    self->TryBuyItem(itemName);
    self->UpdateItemsStatuses();
  });
  ads.onRewardedAdFailedOrDiscarded.Add([self, request] {
    if (self && self->videoRequest_ == request) self->videoPending_ = false;
  });
  // The timeout only lets the player ask again. It leaves videoRequest_ as it is, so a payout
  // arriving later still counts if no newer request was made.
  DelayHandler::Instance().DelayedCallCoroutineRealtime(
      kVideoAnswerTimeout,
      [this, request] {
        if (videoRequest_ == request) videoPending_ = false;
      },
      *this);
  // The ad is requested last, so that even an immediate answer finds the handlers in place and the
  // pending flag set.
  ads.ShowRewardedAd("UnlockItem" + itemName);
}

void UniversalShopTab::TryBuyItem(const std::string& itemName) {
  InventoryItem& owned = Inventory::Instance().GetItem(itemName);
  if (owned.IsUnlockedToUse()) return;
  ShopItem& item = Shop::Instance().GetItem(itemName);
  // The price doubles as the count of videos left: from 3 it goes to 2, then 1, and the third
  // video brings it to 0 and unlocks the item.
  item.SetPriceAmount(item.PriceAmount() - 1);
  if (item.PriceAmount() <= 0) {
    owned.UnlockToUse();
    OnBuyItem(itemName);
  }
}

void UniversalShopTab::OnShopClosed() {
  for (const engine::Ref<ShopItemButton>& cell : itemButtons) {
    if (cell) cell->SetSelected(false);
  }
}

bool UniversalShopTab::HasFreshItems() {
  for (const ShopItemDataRef& entry : _shopItemsGroup.Items) {
    // Goes by the authored entries, not the cells, so an item that found no cell counts too.
    if (Shop::Instance().GetItem(entry->InventoryData->Name).IsFreshInShop()) return true;
  }
  return false;
}

void UniversalShopTab::OnItemSelected(const std::string& itemName) {
  NotImplemented("OnItemSelected", itemName);
}

void UniversalShopTab::OnEquipItem(const std::string& itemName) {
  NotImplemented("OnEquipItem", itemName);
}

void UniversalShopTab::OnBuyItem(const std::string& itemName) {
  NotImplemented("OnBuyItem", itemName);
}

}  // namespace game
