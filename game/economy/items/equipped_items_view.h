// EquippedItemsView: wears the equipped item of every inventory group on the creature, built from the
// catalogue's primitives on the current look's head or eyes. It follows equips and look changes, rebuilt
// after the frame's updates (the look may switch in the same frame, after this view heard of it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/items/item_catalog.h"

namespace game {

class PlayerSkinChanger;
class Skin;

class EquippedItemsView : public engine::Component {
 public:
  engine::Ref<PlayerSkinChanger> skinChanger;
  /// The catalogue's looks by item name. [Limit: outlives the scene]
  const std::map<std::string, std::vector<ItemLookPart>, std::less<>>* looks = nullptr;

  void Refresh();
  /// The item names worn now, in group order.
  const std::vector<std::string>& Worn() const { return worn_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Wear(const std::vector<ItemLookPart>& parts, Skin& skin);

  std::vector<engine::Ref<engine::GameObject>> parts_;
  std::vector<std::string> worn_;
  engine::Ref<Skin> wornOn_;
  bool dirty_ = true;
};

}  // namespace game
