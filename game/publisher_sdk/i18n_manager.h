// I18nManager: the SDK's languages. It holds the language table, knows the player's language (stored;
// "EN" until one is chosen), gives each language's flag and the current language's texts, and tells
// the screens when the language changes.
// A component of the SDK root; reached as QVManager::Instance().i18nManager.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "game/publisher_sdk/language_table.h"

namespace game::Quorvel::Tessel {

class I18nManager : public engine::Component {
 public:
  /// Raised after SetLanguage changed the language, with its code.
  engine::Event<const std::string&> OnLanguageChanged;

  const LanguageTable& Table() const;
  /// The stored language when the table has it, else the table's first (with one warning).
  const Language& CurrentLanguage() const;
  /// Stores `code`; a code not in the table is refused with a warning (and false).
  bool SetLanguage(std::string_view code);
  /// The flag of `code`; the first language's for a code not in the table.
  const FlagPicture& GetFlag(std::string_view code) const;
  const FlagPicture& CurrentFlag() const { return CurrentLanguage().flag; }
  /// The current language's text for `key`; the key itself (with a warning) when no language has it.
  std::string GetText(std::string_view key) const;

 protected:
  void Awake() override;

 private:
  mutable bool reportedUnknownStored_ = false;
};

}  // namespace game::Quorvel::Tessel
