// Shows and hides the in-play HUD and slides the upgrade and skin button panels in and out. The HUD
// (health bar, enemy counter, joystick) starts hidden and appears when the try starts.
#pragma once

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/framework/singleton.h"

namespace game {

class UIElementsHider : public Singleton<UIElementsHider> {
 public:
  /// Seconds a panel takes to slide.
  float animationTime = 0.3f;
  engine::Ref<engine::GameObject> healthView;
  engine::Ref<engine::GameObject> enemiesView;
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::Transform> upgradeButtonsHolder;
  engine::Ref<engine::Transform> skinButtonsHolder;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> skinShop;
  engine::Vec3 upgradeButtonsHolderStartPosition{0};
  engine::Vec3 skinButtonsHolderStartPosition{0};

  /// The panel slides 1000 pixels below its first-seen height / back to it.
  void HideUpgradeButtons() { Slide(upgradeButtonsHolder, upgradeButtonsHolderStartPosition.y - 1000); }
  void ShowUpgradeButtons() { Slide(upgradeButtonsHolder, upgradeButtonsHolderStartPosition.y); }
  void HideSkinButtons() { Slide(skinButtonsHolder, skinButtonsHolderStartPosition.y - 1000); }
  void ShowSkinButtons() { Slide(skinButtonsHolder, skinButtonsHolderStartPosition.y); }
  void HideStartButton() { SetShown(startButton, false); }
  void ShowStartButton() { SetShown(startButton, true); }
  /// Hides the health bar and the enemy counter (the finish panel does this when a try ends).
  void HideGameUI();

 protected:
  void Start() override;

 private:
  void Slide(const engine::Ref<engine::Transform>& panel, float worldY);
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
};

}  // namespace game
