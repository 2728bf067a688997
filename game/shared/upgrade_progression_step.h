// One level of an upgrade track in the price table: what reaching that level costs.
#pragma once

namespace game {

struct UpgradeProgressionStep {
  /// Coins charged for reaching this level; the first step is the free starting level. [Limit: >= 0]
  int cost = 0;
};

}  // namespace game
