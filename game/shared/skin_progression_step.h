// One look of the creature in the skin shop: its icon, its coin price, or whether a rewarded video
// unlocks it instead.
#pragma once

#include <string>

#include "game/shared/skin_type.h"

namespace game {

struct SkinProgressionStep {
  SkinType skinType = SkinType::Default;
  /// The sprite the shop's slot shows.
  std::string icon;
  /// Coins, unless rewardedUnlock. [Limit: >= 0]
  int cost = 0;
  /// Unlocked by watching a rewarded video instead of paying coins.
  bool rewardedUnlock = false;
};

}  // namespace game
