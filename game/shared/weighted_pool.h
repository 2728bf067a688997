// One member of a pool group: a pool and its weight in the weighted random choice.
#pragma once

#include <memory>

namespace game {

class Pool;

struct WeightedPool {
  int weight = 0;
  std::shared_ptr<Pool> pool;
};

}  // namespace game
