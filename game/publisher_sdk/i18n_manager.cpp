/*
 * Resolves the player's language and its texts from the shared table and the stored code. Nothing
 * is cached: each lookup goes through CurrentLanguage, which reads the stored code again, so a
 * change made by SetLanguage takes effect at once.
 */
#include "game/publisher_sdk/i18n_manager.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void I18nManager::Awake() {
  QVManager::Instance().i18nManager = this;
}

// Throws on a missing or empty table, which is why the other methods may call languages.front()
// unchecked.
const LanguageTable& I18nManager::Table() const {
  const auto& table = QVManager::Instance().languages;
  if (!table || table->languages.empty()) throw std::logic_error("QVManager has no language table");
  return *table;
}

const Language& I18nManager::CurrentLanguage() const {
  const LanguageTable& table = Table();
  const std::string stored = QVManager::Instance().dataManager->GetLanguage();
  if (const Language* language = table.Find(stored)) return *language;
  // Text lookups come through here again and again; the flag limits the warning to one until
  // SetLanguage succeeds.
  if (!reportedUnknownStored_) {
    reportedUnknownStored_ = true;
    engine::Log::Warning("[Tessel - I18n] the stored language '" + stored + "' is not offered; " +
                         table.languages.front().code + " is used");
  }
  return table.languages.front();
}

bool I18nManager::SetLanguage(std::string_view code) {
  if (!Table().Find(code)) {
    engine::Log::Warning("[Tessel - I18n] language '" + std::string(code) + "' is not offered");
    return false;
  }
  // Compared before storing, since afterwards CurrentLanguage would already be the new one. If an
  // unknown code is stored and "EN" is shown as the first language, choosing "EN" stores it but
  // raises no event.
  const bool changed = CurrentLanguage().code != code;
  QVManager::Instance().dataManager->SetLanguage(code);
  reportedUnknownStored_ = false;
  if (changed) OnLanguageChanged.Raise(std::string(code));
  return true;
}

const FlagPicture& I18nManager::GetFlag(std::string_view code) const {
  const LanguageTable& table = Table();
  const Language* language = table.Find(code);
  return language ? language->flag : table.languages.front().flag;
}

// Tries the current language, then the default one, then gives back the key.
std::string I18nManager::GetText(std::string_view key) const {
  const Language& current = CurrentLanguage();
  if (auto found = current.texts.find(key); found != current.texts.end()) return found->second;
  if (const Language* fallback = Table().Find(LanguageTable::kDefaultCode)) {
    if (auto found = fallback->texts.find(key); found != fallback->texts.end()) return found->second;
  }
  engine::Log::Warning("[Tessel - I18n] no text '" + std::string(key) + "'");
  return std::string(key);
}

}  // namespace game::Quorvel::Tessel
