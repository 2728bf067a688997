// Stacking in a crowd: pairs of agents that stand inside each other, found through a grid (never by
// testing all pairs). The crowd pushes such pairs apart after each update; benchmarks and tests count
// them beside the times.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// An agent's footprint on the ground plane.
struct AgentDisc {
  float x = 0;
  float z = 0;
  float radius = 0;  ///< [Limit: >= 0]
};

/// Finds overlapping pairs; keeps its buffers from one search to the next.
class AgentOverlaps {
 public:
  /// The pairs (indices into `discs`, lower first, in order) whose centres are closer than the sum of
  /// their radii minus `slack`. A negative slack also finds pairs that nearly touch. Valid until the
  /// next call.
  const std::vector<std::pair<int, int>>& Find(const std::vector<AgentDisc>& discs, float slack);

 private:
  std::vector<int> starts_;  // per cell, where its discs begin in the sorted arrays (one past: end)
  std::vector<int> filled_;
  std::vector<int64_t> cells_;
  std::vector<int> order_;  // sorted position -> index into discs
  std::vector<AgentDisc> sorted_;
  std::vector<std::pair<int, int>> pairs_;
};

/// How many pairs AgentOverlaps::Find finds. [Limit: slack >= 0]
int CountOverlappingPairs(const std::vector<AgentDisc>& discs, float slack);

}  // namespace engine
