// ItemTally: how far a player's items went, read from a preference store after play (no scene needed):
// the gifts received and the items owned (bought, received, or usable from the start).
#pragma once

#include "game/economy/items/item_catalog.h"

namespace engine {
class PrefsStore;
}

namespace game {

struct ItemTally {
  int giftsReceived = 0;
  int owned = 0;

  static ItemTally Read(const ItemCatalog& catalog, const engine::PrefsStore& prefs);
};

}  // namespace game
