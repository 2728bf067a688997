/*
 * Finds a language by scanning for an exact code, so "en" does not match "EN".
 */
#include "game/publisher_sdk/language_table.h"

#include <algorithm>

namespace game::Quorvel::Tessel {

const Language* LanguageTable::Find(std::string_view code) const {
  auto found =
      std::find_if(languages.begin(), languages.end(), [code](const Language& l) { return l.code == code; });
  return found == languages.end() ? nullptr : &*found;
}

}  // namespace game::Quorvel::Tessel
