/*
 * Sums the upgrade steps and skin prices of the loaded content in two passes over the tracks: the
 * first finds the highest level of the longest track, the second adds up the costs per track and
 * per level.
 */
#include "app/balance/price_tables.h"

#include <algorithm>

#include "game/content/game_content.h"
#include "game/shared/upgrade_type.h"

namespace app {

PriceTables PriceTables::Of(const game::GameContent& content) {
  PriceTables prices;
  size_t top = 0;
  for (size_t track = 0; track < prices.upgradeTracks.size(); ++track) {
    const auto& steps = content.upgrades.UpgradeProgression(static_cast<game::UpgradeType>(track));
    top = std::max(top, steps.size() > 0 ? steps.size() - 1 : 0);
  }
  prices.everyTrackTo.assign(top + 1, 0);
  for (size_t track = 0; track < prices.upgradeTracks.size(); ++track) {
    const auto& steps = content.upgrades.UpgradeProgression(static_cast<game::UpgradeType>(track));
    int64_t sum = 0;
    // A track past its top goes on adding its full sum: costs {0, 10, 20} and {0, 5} alone give
    // everyTrackTo {0, 15, 35}.
    for (size_t level = 1; level <= top; ++level) {
      if (level < steps.size()) sum += steps[level].cost;
      prices.everyTrackTo[level] += sum;
    }
    prices.upgradeTracks[track] = sum;
  }
  for (const game::SkinProgressionStep& look : content.skins.steps)
    if (!look.rewardedUnlock) prices.looks += look.cost;
  return prices;
}

}  // namespace app
