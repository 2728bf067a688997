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
  /// The texts the SDK's screens and the game's item shop and gift panel show; every language has exactly
  /// these.
  static constexpr std::array<std::string_view, 24> kTextKeys{
      "consent_title", "consent_body", "consent_accept", "consent_decline", "consent_privacy", "ad_close",
      "ad_close_in", "ad_reward_ready", "ad_watch_to_earn", "ad_label",
      // The item shop and the gift panel.
      "shop_open", "shop_title", "shop_tab_hats", "shop_tab_eyes", "shop_buy", "shop_equip", "shop_owned",
      "shop_new", "shop_one_video", "shop_money_for_video", "gift_title", "gift_boost", "gift_unlock",
      "gift_no_thanks"};

  /// In the authored order.
  std::vector<Language> languages;

  /// Null for a code not in the table.
  const Language* Find(std::string_view code) const;
};

}  // namespace game::Quorvel::Tessel
