#include "game/economy/items/item_tally.h"

#include "engine/prefs/prefs_store.h"

namespace game {

ItemTally ItemTally::Read(const ItemCatalog& catalog, const engine::PrefsStore& prefs) {
  // The keys the gifts and the inventory keep (booleans stored as 1 and 0).
  ItemTally tally;
  for (const GiftItemData& gift : catalog.gifts)
    tally.giftsReceived += prefs.GetInt(gift.InventoryData->Name + "IsReceived", 0) == 1 ? 1 : 0;
  for (const InventoryItemsGroup& group : catalog.inventoryGroups) {
    for (const InventoryItemDataRef& item : group.Items) {
      const bool owned = item->UnlockedToUseByDefault || prefs.GetInt(item->Name + "IsUnlockedToUse", 0) == 1;
      tally.owned += owned ? 1 : 0;
    }
  }
  return tally;
}

}  // namespace game
