// PriceTables: what the content's price tables ask, in coins, for everything a player can buy: each upgrade
// track taken to its top level (upgrades.json; the first level is free) and every look the skin shop sells
// for coins (skins.json; looks unlocked by a video cost no coins). Read from the loaded content, so the
// balance report and the game price things alike.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace game {
struct GameContent;
}

namespace app {

struct PriceTables {
  /// Per track, by UpgradeType number: the coins from the free first level to the top.
  std::array<int64_t, 4> upgradeTracks{};
  /// Index k: the coins that take every track to level k (a shorter track stops at its top).
  std::vector<int64_t> everyTrackTo{0};
  int64_t looks = 0;

  int64_t Upgrades() const {
    return upgradeTracks[0] + upgradeTracks[1] + upgradeTracks[2] + upgradeTracks[3];
  }
  int64_t Everything() const { return Upgrades() + looks; }

  static PriceTables Of(const game::GameContent& content);
};

}  // namespace app
