#include "engine/navigation/agent_overlaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// The grid has at most this many cells per disc (far-flung discs widen the cells instead).
constexpr float kCellsPerDisc = 4.0f;

}  // namespace

void FindOverlappingPairs(const std::vector<AgentDisc>& discs, float slack,
                          std::vector<std::pair<int, int>>& pairs) {
  pairs.clear();
  if (discs.size() < 2) return;
  float largest = 0, minX = discs[0].x, maxX = minX, minZ = discs[0].z, maxZ = minZ;
  for (const AgentDisc& disc : discs) {
    largest = std::max(largest, disc.radius);
    minX = std::min(minX, disc.x), maxX = std::max(maxX, disc.x);
    minZ = std::min(minZ, disc.z), maxZ = std::max(maxZ, disc.z);
  }
  // Cells as wide as the widest pair can reach: such pairs lie in the same or adjacent cells.
  float cell = std::max(2 * largest - slack, 1e-3f);
  // Both the cells inside the spread and those along its edges stay within a few per disc.
  float perDisc = kCellsPerDisc * static_cast<float>(discs.size());
  cell = std::max({cell, std::sqrt((maxX - minX) * (maxZ - minZ) / perDisc),
                   std::max(maxX - minX, maxZ - minZ) / perDisc});
  if (!std::isfinite(cell)) return;
  auto columns = static_cast<int64_t>((maxX - minX) / cell) + 1;
  auto rows = static_cast<int64_t>((maxZ - minZ) / cell) + 1;
  auto cellOf = [&](const AgentDisc& d) {
    int64_t cx = std::min(static_cast<int64_t>((d.x - minX) / cell), columns - 1);
    int64_t cz = std::min(static_cast<int64_t>((d.z - minZ) / cell), rows - 1);
    return cz * columns + cx;
  };
  // Discs sorted by cell (counting sort): `starts[c]` .. `starts[c + 1]` are the discs of cell c.
  std::vector<int> starts(static_cast<size_t>(columns * rows + 1), 0);
  std::vector<int64_t> cells(discs.size());
  for (size_t i = 0; i < discs.size(); ++i) {
    cells[i] = cellOf(discs[i]);
    ++starts[static_cast<size_t>(cells[i]) + 1];
  }
  for (size_t c = 1; c < starts.size(); ++c)
    starts[c] += starts[c - 1];
  std::vector<int> sorted(discs.size());
  std::vector<int> fill(starts.begin(), starts.end() - 1);
  for (size_t i = 0; i < discs.size(); ++i)
    sorted[static_cast<size_t>(fill[static_cast<size_t>(cells[i])]++)] = static_cast<int>(i);

  for (size_t i = 0; i < discs.size(); ++i) {
    const AgentDisc& a = discs[i];
    int64_t cx = cells[i] % columns, cz = cells[i] / columns;
    for (int64_t z = std::max<int64_t>(cz - 1, 0); z <= std::min(cz + 1, rows - 1); ++z) {
      for (int64_t x = std::max<int64_t>(cx - 1, 0); x <= std::min(cx + 1, columns - 1); ++x) {
        auto c = static_cast<size_t>(z * columns + x);
        for (int k = starts[c]; k < starts[c + 1]; ++k) {
          int j = sorted[static_cast<size_t>(k)];
          if (j <= static_cast<int>(i)) continue;
          const AgentDisc& b = discs[static_cast<size_t>(j)];
          float reach = a.radius + b.radius - slack;
          float dx = a.x - b.x, dz = a.z - b.z;
          if (reach > 0 && dx * dx + dz * dz < reach * reach) pairs.emplace_back(static_cast<int>(i), j);
        }
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
}

int CountOverlappingPairs(const std::vector<AgentDisc>& discs, float slack) {
  std::vector<std::pair<int, int>> pairs;
  FindOverlappingPairs(discs, slack, pairs);
  return static_cast<int>(pairs.size());
}

}  // namespace engine
