/*
 * Maps an upgrade type to its price table and returns a reference to the stored vector, so the
 * result is valid only as long as the ProgressionData it came from.
 */
#include "game/shared/progression_data.h"

#include <stdexcept>
#include <string>

namespace game {

const std::vector<UpgradeProgressionStep>& ProgressionData::UpgradeProgression(
    UpgradeType upgradeType) const {
  switch (upgradeType) {
    case UpgradeType::Count:
      return tentaclesCountUpgradeProgression;
    case UpgradeType::EatTime:
      return eatTimeUpgradeProgression;
    case UpgradeType::HP:
      return healthUpgradeProgression;
    case UpgradeType::Size:
      return sizeUpgradeProgression;
  }
  // Reached only when a number outside the enum was cast to UpgradeType.
  throw std::out_of_range("upgradeType: no upgrade track has the number " +
                          std::to_string(static_cast<int>(upgradeType)));
}

}  // namespace game
