// ProgressionContent: the economy's price tables, read and checked like every content file (an error
// names the file, the JSON path and what was expected):
//   upgrades.json   the four upgrade tracks (tentaclesCountUpgradeProgression, eatTimeUpgradeProgression,
//                   healthUpgradeProgression, sizeUpgradeProgression), each a list of at least one
//                   {"cost": coins >= 0}; element 0 is the free starting level
//   skins.json      "skins": one {"skinType", "icon", "cost", "rewardedUnlock"} per look, in SkinType
//                   order, one for every slot of the shop
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/shared/progression_data.h"
#include "game/shared/skin_progression.h"

namespace game {

class ProgressionContent {
 public:
  static constexpr std::string_view kUpgradesFile = "upgrades.json";
  static constexpr std::string_view kSkinsFile = "skins.json";

  /// From texts (tests); `fileName` is used in messages. Throw ContentError.
  static ProgressionData ReadUpgrades(std::string_view text, const std::string& fileName);
  static SkinProgression ReadSkins(std::string_view text, const std::string& fileName);
  /// Both files of the content folder `directory`.
  static ProgressionData LoadUpgrades(const std::filesystem::path& directory);
  static SkinProgression LoadSkins(const std::filesystem::path& directory);
};

}  // namespace game
