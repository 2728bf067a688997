// GiftItem: the player's progress toward one gift, in the preference store (name + "ReceiveProgress",
// percent, not capped at 100; name + "IsReceived"). At 100 % or more the gift is received: its item is
// offered in the shop (shown as new) and, for UnlockToUse, owned too.
#pragma once

#include "game/economy/items/gift_item_data.h"
#include "game/framework/player_prefs_property.h"

namespace game {

class GiftItem {
 public:
  enum class GiftStatus {
    UnlockedToUse = 0,
    UnlockedToShop = 1,
    UnlockedToShopForOneVideo = 2,
    LockedCanBeBoosted = 3,
    LockedCanNotBeBoosted = 4,
  };

  explicit GiftItem(GiftItemData giftData);

  const std::string& Name() const { return _giftData.InventoryData->Name; }
  const ItemSprite& Icon() const { return _giftData.InventoryData->Icon; }
  game::UnlockType UnlockType() const { return _giftData.UnlockType; }
  int IncreaseValue() const { return _giftData.IncreaseValue; }
  bool CanBeBoosted() const { return _giftData.CanBeBoosted; }
  int BoostValue() const { return _giftData.BoostValue; }
  int ReceiveProgress() const { return _receiveProgress.Value(); }
  bool IsReceived() const { return _isReceived.Value(); }

  void IncreaseProgress(int value);
  void IncreaseProgress();
  void BoostProgress();
  /// Receives the gift once its progress reached 100; a gift already received is left as it is (its item
  /// is not shown as new a second time).
  void TryReceive();
  bool IsReceiveProgressReached() const { return ReceiveProgress() >= 100; }
  /// Throws std::logic_error "Not specified type." for a received gift of an unknown unlock type.
  GiftStatus CurrentStatus() const;

 private:
  GiftItemData _giftData;
  PlayerPrefsProperty<int> _receiveProgress;
  PlayerPrefsProperty<bool> _isReceived;
};

}  // namespace game
