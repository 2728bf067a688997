// A group of pools under one tag (an authored data asset), from which the pooler picks one at random,
// uniformly or by weight.
#pragma once

#include <string>
#include <vector>

#include "game/shared/weighted_pool.h"

namespace game {

class PoolGroup {
 public:
  std::string groupTag;
  std::vector<WeightedPool> poolsInGroup;
  /// Sum of the members' weights, taken at initialisation; later weight changes are not reflected.
  int totalWeight = 0;

  void CalculateTotalWeight();
};

}  // namespace game
