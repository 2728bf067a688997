/*
 * Flips two saved switches and mirrors them on two buttons. No member holds a copy of either
 * switch: queries, clicks and colouring read the store each time. Both switch methods end in
 * AfterSwitch, which repaints both buttons and asks for a vibration.
 */
#include "game/creature/settings.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/creature/vibration_manager.h"
#include "game/framework/player_prefs_property.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/setting_manager.h"

namespace game {

namespace {
PlayerPrefsProperty<bool> SoundSwitch() {
  return {Settings::kSoundEnabledKey, true};
}
PlayerPrefsProperty<bool> HapticSwitch() {
  return {Settings::kHapticEnabledKey, true};
}
}  // namespace

bool Settings::IsSoundsEnabled() {
  return SoundSwitch().Value();
}

bool Settings::IsHapticEnabled() {
  return HapticSwitch().Value();
}

void Settings::Awake() {
  UpdateButtons();
  // The switch is read when the click comes, not when the listener is added, so a click also flips
  // correctly after a direct call to SwitchHaptic. A button that is not set is skipped, and the
  // switch still works from code.
  if (hapticButton) hapticButton->onClick.AddListener(*this, [this] { SwitchHaptic(!IsHapticEnabled()); });
  if (soundButton) soundButton->onClick.AddListener(*this, [this] { SwitchSound(!IsSoundsEnabled()); });
}

void Settings::SwitchSound(bool value) {
  SoundSwitch().SetValue(value);
  AfterSwitch();
}

void Settings::SwitchHaptic(bool value) {
  // Stored before AfterSwitch, which is passed no value and repaints from the store.
  HapticSwitch().SetValue(value);
  AfterSwitch();
}

void Settings::AfterSwitch() {
  UpdateButtons();
  // Pop checks the haptics switch itself: turning haptics off gives no confirming tap.
  VibrationManager::Instance().Pop();
}

void Settings::UpdateButtons() {
  Recolor(soundButton, IsSoundsEnabled() ? onColor : offColor);
  Recolor(hapticButton, IsHapticEnabled() ? onColor : offColor);
}

void Settings::OpenSettings() {
  auto* root = Quorvel::Tessel::QVManager::Find();
  if (root && root->settingManager) root->settingManager->Show();
}

void Settings::Recolor(const engine::Ref<engine::Button>& button, engine::Color color) {
  if (!button) return;
  // A button without a target graphic still flips its switch; it just shows no colour.
  if (engine::Graphic* image = button->targetGraphic()) image->SetColor(color);
}

}  // namespace game
