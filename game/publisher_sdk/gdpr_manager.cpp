/*
 * Asks for consent once and records the answer. Awake hides the panel and wires the buttons, Start
 * shows the panel if no answer is stored, and a tap goes through Answer, which stores, hides and
 * then notifies. Start relies on the other managers being registered with QVManager by then.
 */
#include "game/publisher_sdk/gdpr_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/application.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {
namespace {

// A label left unset is skipped, so a panel may lack some of them.
void SetText(const engine::Ref<engine::Text>& label, const I18nManager& i18n, const char* key) {
  if (label) label->SetText(i18n.GetText(key));
}

}  // namespace

void GdprManager::Awake() {
  QVManager::Instance().gdprManager = this;
  if (content) content->SetActive(false);
  if (bAccept) bAccept->onClick.AddListener(*this, [this] { Answer(true); });
  if (bDecline) bDecline->onClick.AddListener(*this, [this] { Answer(false); });
  if (bPrivacy) bPrivacy->onClick.AddListener(*this, [this] { OpenPrivacyPage(); });
}

void GdprManager::Start() {
  if (auto i18n = QVManager::Instance().i18nManager) {
    i18n->OnLanguageChanged.Add(*this, [this](const std::string&) { RefreshTexts(); });
  }
  // This stored flag alone decides whether the question is asked; no platform is checked here. The
  // data manager must exist.
  if (!QVManager::Instance().dataManager->GetIosConsentFlowShown()) ShowConsentScreen();
}

void GdprManager::ShowConsentScreen() {
  RefreshTexts();
  if (content) content->SetActive(true);
}

bool GdprManager::IsConsentScreenShown() const {
  return content && content->activeSelf();
}

void GdprManager::Answer(bool consent) {
  QVDataManager& data = *QVManager::Instance().dataManager;
  data.SetGdprAds(consent);
  data.SetGdprAnalytics(consent);
  data.SetIosConsentFlowShown();
  if (content) content->SetActive(false);
  engine::Log::Info(consent ? "[Tessel - GDPR] consent given" : "[Tessel - GDPR] consent refused");
  // Raised last, so a listener that reads the stored consents or IsConsentScreenShown sees the
  // state after the answer.
  OnConsentAnswered.Raise(consent);
}

void GdprManager::OpenPrivacyPage() const {
  world().System<engine::Application>().OpenURL(QVManager::Instance().Config().DATA_PRIVACY_URL);
}

void GdprManager::RefreshTexts() {
  auto i18n = QVManager::Instance().i18nManager;
  // Without the language manager the labels keep the texts they already have.
  if (!i18n) return;
  SetText(tTitle, *i18n, "consent_title");
  SetText(tBody, *i18n, "consent_body");
  SetText(tAccept, *i18n, "consent_accept");
  SetText(tDecline, *i18n, "consent_decline");
  SetText(tPrivacy, *i18n, "consent_privacy");
}

}  // namespace game::Quorvel::Tessel
