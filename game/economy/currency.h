// One held currency: its name and its persisted amount under the name followed by "Amount".
#pragma once

#include <string>

#include "game/framework/player_prefs_property.h"

namespace game::Templates {

class Currency {
 public:
  Currency(std::string type, int defaultAmount)
      : Type(std::move(type)), Current(Type + "Amount", defaultAmount) {}

  std::string Type;
  /// The amount in the preference store (the default while nothing is stored); written at once.
  PlayerPrefsProperty<int> Current;
};

}  // namespace game::Templates
