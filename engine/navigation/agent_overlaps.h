// Stacking in a crowd: pairs of agents that stand inside each other, found through a grid (never by
// testing all pairs). The crowd pushes such pairs apart after each update; benchmarks and tests count
// them beside the times.
#pragma once

#include <utility>
#include <vector>

namespace engine {

/// An agent's footprint on the ground plane.
struct AgentDisc {
  float x = 0;
  float z = 0;
  float radius = 0;  ///< [Limit: >= 0]
};

/// Fills `pairs` (indices into `discs`, lower first, in order) with the pairs whose centres are closer
/// than the sum of their radii minus `slack`. A negative slack also finds pairs that nearly touch.
void FindOverlappingPairs(const std::vector<AgentDisc>& discs, float slack,
                          std::vector<std::pair<int, int>>& pairs);

/// How many pairs FindOverlappingPairs finds. [Limit: slack >= 0]
int CountOverlappingPairs(const std::vector<AgentDisc>& discs, float slack);

}  // namespace engine
