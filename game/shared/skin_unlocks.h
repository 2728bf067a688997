// SkinUnlocks: which looks the player owns, in the preference store under the look's name followed by
// "Unlocked" ("PinkUnlocked"), stored 1 once unlocked; any other stored value counts as locked. The skin
// shop unlocks looks (through GameConstants) and the skin changer wears only owned ones.
#pragma once

#include <string>

#include "game/shared/skin_type.h"

namespace game {

class SkinUnlocks {
 public:
  static std::string Key(SkinType skinType) { return std::string(ToString(skinType)) + "Unlocked"; }
  static void Unlock(SkinType skinType);
  static bool IsUnlocked(SkinType skinType);
};

}  // namespace game
