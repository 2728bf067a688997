// AvailableStatus: what an item cell of the shop shows about its item.
#pragma once

namespace game {

enum class AvailableStatus {
  /// Not offered in the shop.
  Locked = 0,
  /// Owned.
  AvailableToUse = 1,
  /// Offered and not owned: it can be bought.
  AvailableToShopForCurrency = 2,
};

}  // namespace game
