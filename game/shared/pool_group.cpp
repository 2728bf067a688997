/*
 * Sums the members' weights from zero, so a repeated call does not double the total.
 */
#include "game/shared/pool_group.h"

namespace game {

void PoolGroup::CalculateTotalWeight() {
  totalWeight = 0;
  for (const WeightedPool& member : poolsInGroup)
    totalWeight += member.weight;
}

}  // namespace game
