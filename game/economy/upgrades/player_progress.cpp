/*
 * Zeroes the tracks one by one through GameConstants, so its OnUpgrade is raised four times, once
 * per track.
 */
#include "game/economy/upgrades/player_progress.h"

#include "game/economy/upgrades/game_constants.h"

namespace game {

void PlayerProgress::ResetUpgrades() {
  GameConstants& constants = GameConstants::Instance();
  for (UpgradeType track : {UpgradeType::Count, UpgradeType::EatTime, UpgradeType::HP, UpgradeType::Size})
    constants.SetUpgradeLevelOf(track, 0);
}

}  // namespace game
