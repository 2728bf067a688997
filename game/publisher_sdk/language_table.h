// The languages the SDK's screens can show, authored in content/publisher/languages.json: each with its
// code, its own name, its flag as a simple picture (coloured stripes) and its texts by key. The first
// language is "EN", the default; every language holds the same text keys.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace game::Quorvel::Tessel {

/// A flag drawn as equal stripes, top to bottom (Horizontal) or left to right (Vertical).
struct FlagPicture {
  enum class Stripes { Horizontal, Vertical };
  Stripes direction = Stripes::Horizontal;
  std::vector<engine::Color> colors;  ///< [Limit: 1..8 stripes]
};

struct Language {
  std::string code;  ///< Upper-case letters, e.g. "EN".
  std::string name;  ///< The language's own name, e.g. "Français".
  FlagPicture flag;
  std::map<std::string, std::string, std::less<>> texts;
};

struct LanguageTable {
  static constexpr std::string_view kDefaultCode = "EN";
  /// The texts the SDK's screens and the game's own show; every language has exactly these.
  static constexpr auto kTextKeys = std::to_array<std::string_view>({
      "consent_title",
      "consent_body",
      "consent_accept",
      "consent_decline",
      "consent_privacy",
      "ad_close",
      "ad_close_in",
      "ad_reward_ready",
      "ad_watch_to_earn",
      "ad_label",
      // The game's own screens; "{0}" marks where a number goes.
      "hud_enemies_left",
      "hud_tap_to_start",
      "hud_tap_tap",
      "hud_level",
      "finish_win",
      "finish_lose",
      "finish_people_eaten",
      "finish_get_reward",
      "finish_no_thanks",
      "upgrade_free_ad",
      "upgrade_level",
      "upgrade_max",
      "upgrade_HP",
      "upgrade_EatTime",
      "upgrade_Count",
      "upgrade_Size",
      "skins_title",
      "skins_open",
      "skins_owned",
      "skins_worn",
      "settings_open",
      "settings_title",
      "settings_language",
      "settings_privacy",
  });

  /// In the authored order.
  std::vector<Language> languages;

  /// Null for a code not in the table.
  const Language* Find(std::string_view code) const;
};

}  // namespace game::Quorvel::Tessel
