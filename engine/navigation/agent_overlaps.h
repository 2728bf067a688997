// Stacking in a crowd: pairs of agents that stand inside each other. Benchmarks and tests report it
// beside the times; the crowd itself never needs it.
#pragma once

#include <vector>

namespace engine {

/// An agent's footprint on the ground plane.
struct AgentDisc {
  float x = 0;
  float z = 0;
  float radius = 0;  ///< [Limit: >= 0]
};

/// Pairs whose centres are closer than the sum of their radii minus `slack`, found through a grid
/// (never by testing all pairs). [Limit: slack >= 0]
int CountOverlappingPairs(const std::vector<AgentDisc>& discs, float slack);

}  // namespace engine
