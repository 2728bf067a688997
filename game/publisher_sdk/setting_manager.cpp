/*
 * Runs the SDK's settings screen. Awake registers the component on the SDK root and puts the
 * optional parts in their resting state; Start then builds the language list, connects the closing
 * and privacy buttons and initialises the debug window. After that Show and Hide only switch the
 * content object. References are checked before use, so a screen authored without one of its parts
 * skips the matching step.
 */
#include "game/publisher_sdk/setting_manager.h"

#include <string>

#include "engine/core/world.h"
#include "engine/services/application.h"
#include "engine/ui/rect_transform.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/ads_manager.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void SettingManager::Awake() {
  UpdateCanvasScaler();
  QVManager& root = QVManager::Instance();
  root.settingManager = this;
  // Hidden until SetUpLanguages finds a real choice. Start later reads this same active flag to
  // decide whether the button panel is shown.
  if (bLang) bLang->gameObject().SetActive(false);
  // The stored branch only: drawing one is the A/B test's business, not the screen's.
  RefreshVersion(root.dataManager ? root.dataManager->GetPlayerSample() : "");
  if (bVersion) {
    bVersion->onClick.AddListener(*this, [this] { OnVersionTap(world().time().realtimeSinceStartup()); });
  }
  if (debugWindow) debugWindow->gameObject().SetActive(false);
}

void SettingManager::Start() {
  SetUpLanguages();
  // Has to follow SetUpLanguages, which is what turns bLang on. Asked earlier, the flag would
  // still be the false set in Awake.
  if (panelBts) panelBts->SetActive(bLang && bLang->gameObject().activeSelf());
  if (bClose) bClose->onClick.AddListener(*this, [this] { Hide(); });
  if (bCloseBlackBG) bCloseBlackBG->onClick.AddListener(*this, [this] { Hide(); });
  if (bDataPrivacy) {
    bDataPrivacy->onClick.AddListener(*this, [] {
      if (auto& ads = QVManager::Instance().adsManager) ads->DisplayGDPR();
    });
  }
  if (debugWindow) debugWindow->Init();
}

void SettingManager::UpdateCanvasScaler() {
  if (!canvasScaler) return;
  const engine::Input& input = world().input();
  // 1920 x 1080 gives a match of 0.69; 1080 x 1920 or a square screen gives 0.
  canvasScaler->SetMatchWidthOrHeight(input.screenWidth() > input.screenHeight() ? kLandscapeMatch : 0);
}

void SettingManager::SetUpLanguages() {
  I18nManager* languages = QVManager::Instance().i18nManager.get();
  if (!languages || !QVManager::Instance().languages || QVManager::Instance().languages->languages.size() < 2)
    return;
  if (!bLang || langSelectors.empty() || !langSelectors.front()) return;
  bLang->gameObject().SetActive(true);
  if (bLangFlag) bLangFlag->SetFlag(languages->CurrentFlag());
  auto onChoose = [this] {
    if (bLangFlag) bLangFlag->SetFlag(QVManager::Instance().i18nManager->CurrentFlag());
    if (langsContent) langsContent->gameObject().SetActive(false);
  };
  const std::vector<Language>& table = languages->Table().languages;
  // The default language takes the selector already in the template, and the others get copies.
  // The row offset uses the table index, not the number of rows made: with rows 90 high, index 2
  // sits at -180 even if an earlier language got no selector.
  for (size_t i = 0; i < table.size(); ++i) {
    LangSelector* selector = nullptr;
    if (table[i].code == LanguageTable::kDefaultCode) {
      selector = langSelectors.front().get();
    } else if (langsContent && pfLangSelector.valid()) {
      engine::GameObject& copy = world().Instantiate(pfLangSelector, langsContent.get());
      selector = copy.GetComponent<LangSelector>();
      if (selector) langSelectors.push_back(*selector);
    }
    if (!selector) continue;
    // One row per language, in the table's order.
    if (auto* rect = selector->GetComponent<engine::RectTransform>()) {
      const engine::Vec2 size = rect->sizeDelta();
      rect->SetAnchoredPosition({0, -static_cast<float>(i) * size.y});
    }
    selector->Init(table[i].code, onChoose);
  }
  bLang->onClick.AddListener(*this, [this] {
    if (langsContent) langsContent->gameObject().SetActive(true);
  });
}

void SettingManager::RefreshVersion(const std::string& sample) {
  if (!tVersion) return;
  const QVManager& root = QVManager::Instance();
  // Game version 1.4, SDK version 2.0 and sample "b" read "v1.4  sdk2.0 (b)". An empty sample
  // drops the brackets.
  std::string version = "v" + world().System<engine::Application>().version() + "  sdk" +
                        (root.config ? root.config->VERSION : std::string());
  if (!sample.empty()) version += " (" + sample + ")";
  tVersion->SetText(version);
}

void SettingManager::Show() {
  // A first launch draws its branch with the first level; the line shows it from then on.
  if (auto& ab = QVManager::Instance().abTestingManager) RefreshVersion(ab->GetPlayerSample());
  if (content) content->SetActive(true);
  if (langsContent) langsContent->gameObject().SetActive(false);
}

void SettingManager::Hide() {
  if (content) content->SetActive(false);
}

bool SettingManager::IsShown() const {
  return content && content->activeSelf();
}

void SettingManager::OnVersionTap(double now) {
  // Taps at 10.0 and 10.2 open the window. The time is stored after each tap, so 10.0, 10.4 and
  // 10.6 open it on the third. The starting value of -1e9 keeps the very first tap from counting
  // as a second one.
  if (now - _versionLastClick < kDoubleTapSeconds) ShowDebugWindow();
  _versionLastClick = now;
}

void SettingManager::ShowDebugWindow() {
  if (debugWindow) debugWindow->gameObject().SetActive(true);
}

}  // namespace game::Quorvel::Tessel
