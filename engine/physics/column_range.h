// The square columns over the ground plane that a box covers: the unit of the physics' broadphase, shared
// by the column grid and by the order in which push-outs are applied.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/physics/world_shape.h"

namespace engine {

struct ColumnRange {
  /// Coordinates beyond +-kLimit columns are clamped.
  static constexpr int32_t kLimit = 1 << 20;
  /// Side of a column in metres unless the physics is told otherwise.
  static constexpr float kDefaultCellSize = 4.0f;
  /// The grids list a box that spans more columns apart, where every query checks it.
  static constexpr int64_t kMaxPerItem = 64;
  /// Up to this many columns (1 km square at the default size) a grid lays its columns out as a plain
  /// array; beyond, it finds them by hashing.
  static constexpr int64_t kMaxDense = 1 << 16;

  int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;

  int64_t Count() const { return (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1); }
  bool operator==(const ColumnRange&) const = default;

  static int32_t ColumnOf(float coordinate, float inverseCellSize) {
    // Clamped (NaN goes to the low end), then shifted positive so that truncation floors: the mapping is
    // monotonic, which is all the once-per-pair rule of the grid needs.
    float cells = std::min(std::max(-static_cast<float>(kLimit), coordinate * inverseCellSize),
                           static_cast<float>(kLimit));
    return static_cast<int32_t>(cells + static_cast<float>(kLimit)) - kLimit;
  }
  static ColumnRange Of(const Aabb& box, float inverseCellSize) {
    return {ColumnOf(box.min.x, inverseCellSize), ColumnOf(box.min.z, inverseCellSize),
            ColumnOf(box.max.x, inverseCellSize), ColumnOf(box.max.z, inverseCellSize)};
  }
};

}  // namespace engine
