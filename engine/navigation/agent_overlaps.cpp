#include "engine/navigation/agent_overlaps.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The grid has at most this many cells per disc (far-flung discs widen the cells instead).
constexpr float kCellsPerDisc = 4.0f;
// Each cell is tested against itself and the four neighbours after it (right, and the row above):
// every pair of adjacent cells once.
constexpr int64_t kForward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};

}  // namespace

const std::vector<std::pair<int, int>>& AgentOverlaps::Find(const std::vector<AgentDisc>& discs,
                                                            float slack) {
  pairs_.clear();
  if (discs.size() < 2) return pairs_;
  float largest = 0, minX = discs[0].x, maxX = minX, minZ = discs[0].z, maxZ = minZ;
  for (const AgentDisc& disc : discs) {
    largest = std::max(largest, disc.radius);
    minX = std::min(minX, disc.x), maxX = std::max(maxX, disc.x);
    minZ = std::min(minZ, disc.z), maxZ = std::max(maxZ, disc.z);
  }
  // Cells as wide as the widest pair can reach: such pairs lie in the same or adjacent cells. Both the
  // cells inside the spread and those along its edges stay within a few per disc.
  float perDisc = kCellsPerDisc * static_cast<float>(discs.size());
  float cell = std::max({2 * largest - slack, 1e-3f, std::sqrt((maxX - minX) * (maxZ - minZ) / perDisc),
                         std::max(maxX - minX, maxZ - minZ) / perDisc});
  if (!std::isfinite(cell)) return pairs_;
  auto columns = static_cast<int64_t>((maxX - minX) / cell) + 1;
  auto rows = static_cast<int64_t>((maxZ - minZ) / cell) + 1;

  // Discs sorted by cell (counting sort), copied in that order so that neighbours sit side by side.
  starts_.assign(static_cast<size_t>(columns * rows + 1), 0);
  cells_.resize(discs.size());
  for (size_t i = 0; i < discs.size(); ++i) {
    int64_t cx = std::min(static_cast<int64_t>((discs[i].x - minX) / cell), columns - 1);
    int64_t cz = std::min(static_cast<int64_t>((discs[i].z - minZ) / cell), rows - 1);
    cells_[i] = cz * columns + cx;
    ++starts_[static_cast<size_t>(cells_[i]) + 1];
  }
  for (size_t c = 1; c < starts_.size(); ++c)
    starts_[c] += starts_[c - 1];
  filled_.assign(starts_.begin(), starts_.end() - 1);
  order_.resize(discs.size());
  sorted_.resize(discs.size());
  for (size_t i = 0; i < discs.size(); ++i) {
    auto at = static_cast<size_t>(filled_[static_cast<size_t>(cells_[i])]++);
    order_[at] = static_cast<int>(i);
    sorted_[at] = discs[i];
  }

  auto test = [&](int k, int l) {
    const AgentDisc& a = sorted_[static_cast<size_t>(k)];
    const AgentDisc& b = sorted_[static_cast<size_t>(l)];
    float reach = a.radius + b.radius - slack;
    float dx = a.x - b.x, dz = a.z - b.z;
    if (reach > 0 && dx * dx + dz * dz < reach * reach) {
      int i = order_[static_cast<size_t>(k)], j = order_[static_cast<size_t>(l)];
      pairs_.emplace_back(std::min(i, j), std::max(i, j));
    }
  };
  for (int64_t cz = 0; cz < rows; ++cz) {
    for (int64_t cx = 0; cx < columns; ++cx) {
      auto c = static_cast<size_t>(cz * columns + cx);
      for (int k = starts_[c]; k < starts_[c + 1]; ++k) {
        for (int l = k + 1; l < starts_[c + 1]; ++l)
          test(k, l);
        for (const auto& step : kForward) {
          int64_t x = cx + step[0], z = cz + step[1];
          if (x < 0 || x >= columns || z >= rows) continue;
          auto other = static_cast<size_t>(z * columns + x);
          for (int l = starts_[other]; l < starts_[other + 1]; ++l)
            test(k, l);
        }
      }
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  return pairs_;
}

int CountOverlappingPairs(const std::vector<AgentDisc>& discs, float slack) {
  AgentOverlaps overlaps;
  return static_cast<int>(overlaps.Find(discs, slack).size());
}

}  // namespace engine
