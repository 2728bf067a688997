/*
 * Binds one language code to a flag, a name and a button whose tap goes to I18nManager.
 */
#include "game/publisher_sdk/lang_selector.h"

#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void LangSelector::Init(std::string lang, std::function<void()> onChoose) {
  _lang = std::move(lang);
  I18nManager& languages = *QVManager::Instance().i18nManager;
  if (icon) icon->SetFlag(languages.GetFlag(_lang));
  if (tName) {
    const Language* language = languages.Table().Find(_lang);
    tName->SetText(language ? language->name : _lang);
  }
  if (!bLang) return;
  // Init may run again on the same object; without this, one tap would also run the earlier
  // follow-ups.
  bLang->onClick.RemoveAllListeners();
  bLang->onClick.AddListener(*this, [this, onChoose = std::move(onChoose)] {
    QVManager::Instance().i18nManager->SetLanguage(_lang);
    if (onChoose) onChoose();
  });
}

}  // namespace game::Quorvel::Tessel
