// Settings: the player's two persisted switches, sound and haptics, and the settings panel's two buttons
// that flip them and show their state in colour; OpenSettings opens the publisher SDK's settings screen. A
// switch is on exactly when its stored value is 1 (absent counts as 1).
//
//   if (Settings::IsSoundsEnabled()) source.Play();
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Button;
}

namespace game {

class Settings : public engine::Component {
 public:
  static constexpr const char* kSoundEnabledKey = "PrefsSoundEnabled";
  static constexpr const char* kHapticEnabledKey = "PrefsHapticEnabled";

  engine::Ref<engine::Button> soundButton;
  engine::Ref<engine::Button> hapticButton;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor{0.5f, 0.5f, 0.5f, 1};

  static bool IsSoundsEnabled();
  static bool IsHapticEnabled();

  /// Stores the switch, recolours the buttons, then pops if haptics are (now) on.
  void SwitchSound(bool value);
  void SwitchHaptic(bool value);
  /// Each button's image: onColor while its switch is on, else offColor.
  void UpdateButtons();
  /// Shows the SDK's settings screen; nothing without the SDK.
  void OpenSettings();

 protected:
  void Awake() override;

 private:
  static void Recolor(const engine::Ref<engine::Button>& button, engine::Color color);
  void AfterSwitch();
};

}  // namespace game
