// PlayerSkinChanger: wears one of the creature's looks and switches looks when the hub's OnSkinSet is
// raised. The choice is kept in "PrefsLastSelectedSkin" and worn again when the creature is created.
//
//   changer.SelectSkin(SkinType::Pink);     // logs "Select skin, name: Pink"
//   Transform* head = changer.CurrentSkin().HeadTransform();
//
// A stored number that names no look of the list, or a look the player does not own (SkinUnlocks), wears
// Default instead (with a warning) and is replaced by 0 in the store. SelectSkin itself wears any look.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shared/skin_type.h"

namespace game {

class Skin;

class PlayerSkinChanger : public engine::Component {
 public:
  static constexpr const char* kLastSelectedSkinKey = "PrefsLastSelectedSkin";

  /// Element i is the look of SkinType number i.
  std::vector<engine::Ref<Skin>> skins;

  /// The look worn; throws when no look has been selected (a creature without skins).
  Skin& CurrentSkin() const;
  Skin* TryCurrentSkin() const { return currentSkin.get(); }

  /// Wears the look of `skinType` (clamped into the list), stores the unclamped number and logs the name.
  void SelectSkin(SkinType skinType);

 protected:
  void Awake() override;
  void Start() override;

 private:
  /// The stored look when the player owns it, else Default.
  SkinType StoredLook() const;

  engine::Ref<Skin> currentSkin;
};

}  // namespace game
