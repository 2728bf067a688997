/*
 * Adds percent to a gift's stored progress and turns it into a received gift once, at 100. Every
 * increase goes through IncreaseProgress(int), which ends in TryReceive, so progress and received
 * flag are updated together; CurrentStatus is worked out anew from the stored state on each call.
 */
#include "game/economy/items/gift_item.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "game/economy/items/inventory.h"
#include "game/economy/items/shop.h"

namespace game {

// _giftData must be initialized first, since Name() reads the item through it to build both keys;
// InventoryData must not be null.
GiftItem::GiftItem(GiftItemData giftData)
    : _giftData(std::move(giftData)),
      _receiveProgress(Name() + "ReceiveProgress", 0),
      _isReceived(Name() + "IsReceived", false) {}

void GiftItem::IncreaseProgress(int value) {
  // Not capped, but a stored value near the int limit must not wrap round to a negative progress.
  const long long sum = static_cast<long long>(ReceiveProgress()) + value;
  _receiveProgress.SetValue(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
  TryReceive();
}

void GiftItem::IncreaseProgress() {
  IncreaseProgress(IncreaseValue());
}

void GiftItem::BoostProgress() {
  IncreaseProgress(BoostValue());
}

void GiftItem::TryReceive() {
  if (!IsReceiveProgressReached() || IsReceived()) return;
  _isReceived.SetValue(true);
  Shop::Instance().GetItem(Name()).UnlockToShop();
  if (UnlockType() == game::UnlockType::UnlockToUse) Inventory::Instance().GetItem(Name()).UnlockToUse();
}

GiftItem::GiftStatus GiftItem::CurrentStatus() const {
  if (IsReceived()) {
    switch (UnlockType()) {
      case game::UnlockType::UnlockToUse:
        return GiftStatus::UnlockedToUse;
      case game::UnlockType::UnlockToShop:
        // Read live from the shop, so the status follows the stored video price: 2 gives
        // UnlockedToShop, 1 gives UnlockedToShopForOneVideo.
        return Shop::Instance().GetItem(Name()).IsPriceEqualsOneVideo()
                   ? GiftStatus::UnlockedToShopForOneVideo
                   : GiftStatus::UnlockedToShop;
    }
    throw std::logic_error("Not specified type.");
  }
  return CanBeBoosted() ? GiftStatus::LockedCanBeBoosted : GiftStatus::LockedCanNotBeBoosted;
}

}  // namespace game
