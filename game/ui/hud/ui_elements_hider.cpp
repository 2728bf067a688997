/*
 * Switches HUD objects on and off and tweens button panels between two heights. Start records the
 * panels' resting positions, so slides belong after it.
 */
#include "game/ui/hud/ui_elements_hider.h"

#include "engine/tween/tweens.h"
#include "game/framework/observer.h"

namespace game {

void UIElementsHider::Start() {
  if (upgradeButtonsHolder) upgradeButtonsHolderStartPosition = upgradeButtonsHolder->position();
  if (skinButtonsHolder) skinButtonsHolderStartPosition = skinButtonsHolder->position();
  SetShown(healthView, false);
  SetShown(enemiesView, false);
  SetShown(joystick, false);
  Observer::Instance().OnStartGame.Add(*this, [this] {
    SetShown(healthView, true);
    SetShown(enemiesView, true);
    SetShown(joystick, true);
    SetShown(skinShop, false);
  });
}

// Leaves the joystick as it is.
void UIElementsHider::HideGameUI() {
  SetShown(healthView, false);
  SetShown(enemiesView, false);
}

// The target is an absolute height, so hiding twice does not push the panel further down.
void UIElementsHider::Slide(const engine::Ref<engine::Transform>& panel, float worldY) {
  if (panel) engine::Tweens::MoveY(*panel, worldY, animationTime);
}

void UIElementsHider::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace game
