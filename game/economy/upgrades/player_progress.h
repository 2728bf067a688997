// PlayerProgress: hands out the scene's price tables: the upgrade tracks' (ProgressionData) and the skin
// shop's (SkinProgression). One per level scene; the scene builder fills both from content.
//
//   const auto& table = PlayerProgress::Instance().ProgressionData().UpgradeProgression(UpgradeType::Size);
#pragma once

#include "game/framework/singleton.h"
#include "game/shared/progression_data.h"
#include "game/shared/skin_progression.h"

namespace game {

class PlayerProgress : public Singleton<PlayerProgress> {
 public:
  game::ProgressionData progressionData;
  game::SkinProgression skinProgression;

  const game::ProgressionData& ProgressionData() const { return progressionData; }
  const game::SkinProgression& SkinProgression() const { return skinProgression; }

  /// Writes level 0 for Count, EatTime, HP and Size, in that order (a debug control's action).
  void ResetUpgrades();
};

}  // namespace game
