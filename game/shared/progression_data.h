// ProgressionData: the authored price tables of the four upgrade tracks. Element i of a track stands for
// level i: element 0 is the free starting level, going from level L to L + 1 costs element L + 1, and the
// highest level a player can buy is the track's length - 1. Every track has at least one element (the
// content reader makes sure of it).
//
//   const auto& hp = data.UpgradeProgression(UpgradeType::HP);
//   bool atMax = level >= static_cast<int>(hp.size()) - 1;
#pragma once

#include <vector>

#include "game/shared/upgrade_progression_step.h"
#include "game/shared/upgrade_type.h"

namespace game {

struct ProgressionData {
  std::vector<UpgradeProgressionStep> tentaclesCountUpgradeProgression{{0}};
  std::vector<UpgradeProgressionStep> eatTimeUpgradeProgression{{0}};
  std::vector<UpgradeProgressionStep> healthUpgradeProgression{{0}};
  std::vector<UpgradeProgressionStep> sizeUpgradeProgression{{0}};

  /// The table of `upgradeType`; throws std::out_of_range naming "upgradeType" and the value for a number
  /// that names no track.
  const std::vector<UpgradeProgressionStep>& UpgradeProgression(UpgradeType upgradeType) const;
};

}  // namespace game
