// UnlockType: what a received gift does with its item.
#pragma once

#include <string_view>

namespace game {

enum class UnlockType {
  /// Offered in the shop (and shown as new there).
  UnlockToShop = 0,
  /// Offered in the shop and owned.
  UnlockToUse = 1,
};

}  // namespace game
