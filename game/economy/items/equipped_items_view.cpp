/*
 * Rebuilds the worn items from scratch whenever something changed. Equip and skin events only set
 * dirty_, and LateUpdate then calls Refresh, so several changes in one frame cost one rebuild.
 * Refresh destroys the old parts, then walks the inventory groups and lets Wear create the new
 * ones.
 */
#include "game/economy/items/equipped_items_view.h"

#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/economy/items/inventory.h"
#include "game/framework/observer.h"

namespace game {

void EquippedItemsView::Start() {
  Inventory::Instance().OnItemEquipped.Add(*this, [this](const EquippedItemData&) { dirty_ = true; });
  Observer::Instance().OnSkinSet.Add(*this, [this](SkinType) { dirty_ = true; });
}

void EquippedItemsView::LateUpdate() {
  Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  // Comparing skins also catches a look that was swapped without an event or after the last
  // rebuild.
  if (dirty_ || skin != wornOn_.get()) Refresh();
}

void EquippedItemsView::Refresh() {
  dirty_ = false;
  for (const engine::Ref<engine::GameObject>& part : parts_) {
    // A part may already be gone, for instance destroyed together with the skin it hung on.
    if (part) world().Destroy(*part);
  }
  parts_.clear();
  worn_.clear();
  Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  // Recorded before the early return: with no skin both sides of LateUpdate's comparison are null,
  // so it does not rebuild every frame.
  wornOn_ = skin;
  if (!skin || !looks) return;
  Inventory& inventory = Inventory::Instance();
  for (const InventoryItemsGroup& group : inventory._itemsGroups) {
    InventoryItem* item = inventory.EquippedItem(group.Name);
    // An item equipped once and no longer owned is not worn (a cleared store, say).
    if (!item || !item->IsUnlockedToUse()) continue;
    // The name is listed even if the catalogue has no look for it, so Worn() can hold items that
    // show nothing.
    worn_.push_back(item->Name());
    auto look = looks->find(item->Name());
    if (look != looks->end()) Wear(look->second, *skin);
  }
}

void EquippedItemsView::Wear(const std::vector<ItemLookPart>& parts, Skin& skin) {
  for (const ItemLookPart& part : parts) {
    std::vector<engine::Transform*> anchors;
    if (part.on == ItemLookPart::Attach::Head) {
      if (skin.HeadTransform()) anchors.push_back(skin.HeadTransform());
    } else {
      for (const engine::Ref<engine::Transform>& eye : skin.Eyes()) {
        if (eye) anchors.push_back(eye.get());
      }
    }
    // One object is made per anchor: an eye part on a skin with two eyes gives two objects, a head
    // part one.
    for (engine::Transform* anchor : anchors) {
      engine::GameObject& object = world().CreateObject("WornItem", anchor);
      object.transform().SetLocalPosition(part.offset);
      object.transform().SetLocalEulerAngles(part.rotation);
      object.AddComponent<engine::MeshRenderer>(part.shape, part.size,
                                                engine::Material{"WornItem", part.color, false});
      parts_.emplace_back(object);
    }
  }
}

}  // namespace game
