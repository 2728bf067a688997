// SettingManager: the SDK's settings screen on its own canvas: the version line, the language button with
// its list of languages (only when there is more than one), the privacy button and two ways to close it
// (the X and a tap on the dark backdrop). Two taps on the version line less than 0.3 s of real time apart
// open the testers' debug window (SettingsDebugWindow).
// A component of the SDK root; reached as QVManager::Instance().settingManager. The game opens it with
// Show() (the pre-play screen's settings button, Settings::OpenSettings).
//
// The version line reads "v" + the game's version + "  sdk" + the SDK's version, then " (" + the
// player's A/B branch + ")" when a test runs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/flag_image.h"
#include "game/publisher_sdk/lang_selector.h"
#include "game/publisher_sdk/settings_debug_window.h"

namespace game::Quorvel::Tessel {

class SettingManager : public engine::Component {
 public:
  /// Taps on the version line closer than this (real seconds) open the debug window.
  static constexpr float kDoubleTapSeconds = 0.3f;
  /// The canvas match on a screen wider than tall (else 0).
  static constexpr float kLandscapeMatch = 0.69f;

  // Set when the root is authored.
  engine::Ref<engine::Canvas> canvasScaler;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Button> bClose;
  engine::Ref<engine::Button> bCloseBlackBG;
  engine::Ref<engine::Button> bDataPrivacy;
  engine::Ref<engine::GameObject> panelBts;
  engine::Ref<engine::Button> bLang;
  /// The flag on bLang.
  engine::Ref<FlagImage> bLangFlag;
  engine::Ref<engine::Transform> langsContent;
  /// The first is the template's own; copies for the other languages join when the screen is set up.
  std::vector<engine::Ref<LangSelector>> langSelectors;
  /// Makes a copy of the language choice under langsContent.
  engine::Template pfLangSelector;
  engine::Ref<engine::Text> tVersion;
  engine::Ref<engine::Button> bVersion;
  engine::Ref<SettingsDebugWindow> debugWindow;

  /// Shows the screen with the language list closed.
  void Show();
  void Hide();
  bool IsShown() const;
  void UpdateCanvasScaler();
  /// A tap on the version line at real time `now`.
  void OnVersionTap(double now);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetUpLanguages();
  void RefreshVersion(const std::string& sample);
  void ShowDebugWindow();

  double _versionLastClick = -1e9;
};

}  // namespace game::Quorvel::Tessel
