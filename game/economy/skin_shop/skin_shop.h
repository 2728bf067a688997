// SkinShop: the panel of looks on the pre-play screen. Its open button toggles the panel (sliding the
// upgrade buttons away and hiding the start button while it is open). A tap on a slot buys a locked look
// for its coin price or, for a look the table unlocks by video, with a rewarded video, and wears it at
// once; a tap on an owned look wears it, at most once per 0.5 s (purchases ignore that cooldown).
// Wearing is the hub's OnSkinSet: the skin changer switches looks and the upgrades are rebuilt on it.
// Every purchase is reported on the hub's OnShopBuy with the look's name and the currency.
//
// The slots show the skin table's steps in order (slot i: SkinType number i). A video that pays after the
// try has started unlocks and reports the look but leaves the creature as it is until the next scene.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/math/math.h"
#include "game/shared/skin_type.h"

namespace engine {
class Button;
}

namespace game {

class PlayerSkinChanger;
class SkinButton;

class SkinShop : public engine::Component {
 public:
  static constexpr float kSwitchCooldown = 0.5f;
  /// Canvas units the open button moves left while the panel is open.
  static constexpr float kOpenButtonShift = 250;

  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::Button> closeButton;
  /// The panel, active while open.
  engine::Ref<engine::GameObject> container;
  std::vector<engine::Ref<SkinButton>> skinButtons;
  /// The creature's, for marking the look worn.
  engine::Ref<PlayerSkinChanger> skinChanger;
  engine::Vec3 shopButtonStartPosition{0};
  bool onSwitchCooldown = false;
  bool shopOpened = false;

  void OpenShop();
  void CloseShop();
  void RefreshButtons();
  void TryBuy(SkinType clickedSkinType);
  void StartCooldown();

 protected:
  void Start() override;

 private:
  engine::Coroutine Cooldown();
  /// Unlocked now: report it and, before the try starts, wear it.
  void Bought(SkinType skinType, bool byVideo);
  void Wear(SkinType skinType);
};

}  // namespace game
