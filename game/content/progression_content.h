// ProgressionContent: the economy's price tables, read and checked like every content file (an error
// names the file, the JSON path and what was expected):
//   upgrades.json   the four upgrade tracks (tentaclesCountUpgradeProgression, eatTimeUpgradeProgression,
//                   healthUpgradeProgression, sizeUpgradeProgression), each a list of at least one
//                   {"cost": coins >= 0}; element 0 is the free starting level
//   skins.json      "skins": one {"skinType", "icon", "cost", "rewardedUnlock"} per look, in SkinType
//                   order, one for every slot of the shop
#pragma once

#include <string>
#include <string_view>

#include "game/shared/progression_data.h"
#include "game/shared/skin_progression.h"

namespace game {

class ContentReader;

class ProgressionContent {
 public:
  static constexpr std::string_view kUpgradesFile = "upgrades.json";
  static constexpr std::string_view kSkinsFile = "skins.json";

  /// The tables of a file read with ContentReader::ReadFile. Throw ContentError.
  static ProgressionData ReadUpgrades(const ContentReader& file);
  static SkinProgression ReadSkins(const ContentReader& file);
  /// From texts (tests); `fileName` is used in messages.
  static ProgressionData ReadUpgrades(std::string_view text, const std::string& fileName);
  static SkinProgression ReadSkins(std::string_view text, const std::string& fileName);
};

}  // namespace game
