// SettingsDebugWindow: the testers' hidden window, opened from the settings screen's version line and
// drawn with the immediate-mode debug GUI. It stays locked behind a prompt until the game's identifier
// (QVConfig::gameQvId, exact text) is typed; after that it opens unlocked for good (the publisher store's
// "DEBUG_OPENED"). Unlocked it offers the mediation debugger, the A/B branch choice and one button per
// custom entry; the two built in are "Change Interstitial Delay" and "Change Timescale".
//
// The window is shown while its object is active. What it shows is held here (pwdPopup, cheatsWindow,
// abInputWindow, customInputWindow); the GUI pass draws it, and a tap on a drawn button runs the same
// operation as calling it (PressPwdOk, PressAbOk, ...).
//
// Choosing an A/B branch erases the whole preference store (the game's progress and the SDK's values),
// stores the chosen branch as the player's sample, writes the store at once and only then closes the game,
// so the next launch is a fresh installation in that branch. When the store cannot be written, the game
// is not closed and one error line says so.
//
// A typed number that is not a plain finite number within the entry's limits leaves the value as it was
// and the input window open, its text painted red.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game::Quorvel::Tessel {

class SettingsDebugWindow : public engine::Component {
 public:
  /// Takes the typed text; false refuses it (the value stays, the input window stays open).
  using InputAction = std::function<bool(const std::string& typed)>;
  /// The text an input window is pre-filled with.
  using CurrentValueSetter = std::function<std::string()>;
  struct DebugButton {
    std::string title;
    std::function<void()> onClick;
  };

  static constexpr std::string_view kInterstitialDelayTitle = "Change Interstitial Delay";
  static constexpr std::string_view kTimescaleTitle = "Change Timescale";
  static constexpr std::string_view kMaxDebuggerTitle = "Mediation Debugger";
  static constexpr std::string_view kChooseAbTitle = "Choose A/B Branch";
  static constexpr std::string_view kOk = "OK";
  static constexpr std::string_view kCancel = "Cancel";
  static constexpr std::string_view kClose = "Close";
  /// The largest interval and time scale a tester may type.
  static constexpr float kMaxInterstitialDelay = 3600;
  static constexpr float kMaxTimeScale = 100;

  static constexpr engine::Color kTypedColor{0, 0, 0, 1};
  static constexpr engine::Color kWrongColor{1, 0, 0, 1};

  // What the window shows.
  bool pwdPopup = true;
  bool cheatsWindow = false;
  bool abInputWindow = false;
  bool customInputWindow = false;

  std::string pwdInput;
  engine::Color pwdInputColor = kTypedColor;
  bool chooseAbInteractable = true;
  /// "control", then the configured branches.
  std::vector<std::string> abOptions;
  int abValue = 0;
  std::string customTitle;
  std::string customInput;
  engine::Color customInputColor = kTypedColor;
  /// The buttons of the unlocked window after the two built-in ones, in order.
  std::deque<DebugButton> cheatsContent;

  /// Sets up the A/B choice and adds the two input entries (once).
  void Init();

  /// A button on the root's debug window that opens the input window, pre-filled with currentValue()
  /// (empty when unset), and hands the typed text to onValidate on OK.
  static DebugButton& AddInputCustomDebug(std::string buttonTitle, InputAction onValidate,
                                          CurrentValueSetter currentValue);
  /// A button on the root's debug window that runs onClick.
  static DebugButton& AddDirectCustomDebug(std::string buttonTitle, std::function<void()> onClick);
  void SetupCustomWindow(DebugButton& button, InputAction onValidate, CurrentValueSetter currentValue);
  DebugButton& CreateButton(std::string buttonTitle);

  // The controls.
  void Hide();
  /// The lock prompt's text changed: it is painted black again.
  void SetPassword(std::string typed);
  void PressPwdOk();
  void PressMaxDebugger();
  void PressChooseAB();
  void PressAbCancel() { abInputWindow = false; }
  void ChooseAbOption(int index);
  void PressAbOk();
  void SetCustomInput(std::string typed);
  void PressInputCancel() { customInputWindow = false; }
  void PressInputOk();
  /// Runs the first custom button with this title; false when there is none.
  bool PressDebugButton(std::string_view title);

  /// A typed decimal number (surrounding spaces allowed) within [0, max]; none for anything else:
  /// not a number, trailing text, negative, NaN, infinite or above max.
  static std::optional<float> ParseNumber(std::string_view text, float max);
  /// A number as the input windows show it: the shortest text that reads back as the same float.
  static std::string FormatNumber(float value);

 protected:
  void OnEnable() override;
  void OnGUI() override;

 private:
  void DrawLockPrompt();
  void DrawCheats();
  void DrawAbChoice();
  void DrawCustomInput();

  InputAction _currentInputAction;
  bool initialised_ = false;
};

}  // namespace game::Quorvel::Tessel
