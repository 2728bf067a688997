#include "engine/navigation/agent_overlaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

int64_t CellKey(int64_t x, int64_t z) {
  return (x << 32) ^ (z & 0xffffffff);
}

}  // namespace

int CountOverlappingPairs(const std::vector<AgentDisc>& discs, float slack) {
  float largest = 0;
  for (const AgentDisc& disc : discs)
    largest = std::max(largest, disc.radius);
  if (discs.size() < 2 || !(largest > 0)) return 0;
  // Cells as wide as the widest pair can reach: overlapping discs lie in the same or adjacent cells.
  const float cell = 2 * largest;
  auto cellOf = [cell](float v) { return static_cast<int64_t>(std::floor(v / cell)); };
  std::unordered_map<int64_t, std::vector<int>> grid;
  grid.reserve(discs.size());
  for (size_t i = 0; i < discs.size(); ++i)
    grid[CellKey(cellOf(discs[i].x), cellOf(discs[i].z))].push_back(static_cast<int>(i));

  int pairs = 0;
  for (size_t i = 0; i < discs.size(); ++i) {
    const AgentDisc& a = discs[i];
    int64_t cx = cellOf(a.x), cz = cellOf(a.z);
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dz = -1; dz <= 1; ++dz) {
        auto found = grid.find(CellKey(cx + dx, cz + dz));
        if (found == grid.end()) continue;
        for (int j : found->second) {
          if (j <= static_cast<int>(i)) continue;
          const AgentDisc& b = discs[static_cast<size_t>(j)];
          float reach = a.radius + b.radius - slack;
          float ddx = a.x - b.x, ddz = a.z - b.z;
          if (reach > 0 && ddx * ddx + ddz * ddz < reach * reach) ++pairs;
        }
      }
    }
  }
  return pairs;
}

}  // namespace engine
