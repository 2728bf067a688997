// The order in which a physics step applies its push-outs. It matters when several colliders push one body
// in the same step (each push does only what the ones before it left undone) and when a pushed body
// carries another, so it is fixed here rather than left to the broadphase's walk.
//
// It is the order of a sweep over the grid's columns. The colliders with a body are taken by the column
// where each begins (x, then z, as a plain array of columns over the area they cover, or by the hashed
// bucket of that column when the area is very large), the later one in the registry first within a column,
// and those spanning more than ColumnRange::kMaxPerItem columns last, in registry order. Each collider's
// pairs follow: first those with colliders without a body, then those with later colliders with one, each
// group by the column where the two begin to overlap, the later one in the registry first, then the pairs
// with large colliders in registry order (all of them in registry order for a large querier).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/column_range.h"
#include "engine/physics/world_shape.h"

namespace engine {

class PushOrder {
 public:
  using Key = std::array<int64_t, 9>;

  /// `bodyBoxes`: the boxes of the colliders with a body, in registry order.
  void Prepare(std::span<const Aabb> bodyBoxes, float inverseCellSize);
  /// The place of the pair that collider `querier` (an index into the boxes given to Prepare) finds with
  /// `other`: an index into the same boxes when it has a body (then other > querier), else its index
  /// among the colliders without a body, in registry order.
  Key KeyOf(uint32_t querier, bool otherHasBody, uint32_t other, const Aabb& otherBox) const;

 private:
  std::vector<ColumnRange> ranges_;
  std::vector<std::array<int64_t, 4>> sweep_;
  float inverseCellSize_ = 0;
};

}  // namespace engine
