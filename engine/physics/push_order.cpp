/*
 * Gives each pair of colliders nine integers that, compared from the first on, put the push-outs
 * in a fixed order. Prepare must run before KeyOf, because it stores the column range and the
 * four-number sweep position of each body collider. KeyOf starts with the querier's position and
 * appends what orders that collider's own pairs.
 */
#include "engine/physics/push_order.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

bool Large(const ColumnRange& range) {
  return range.Count() > ColumnRange::kMaxPerItem;
}

}  // namespace

void PushOrder::Prepare(std::span<const Aabb> bodyBoxes, float inverseCellSize) {
  inverseCellSize_ = inverseCellSize;
  ranges_.resize(bodyBoxes.size());
  ColumnRange area;
  int64_t columns = 0;
  for (size_t i = 0; i < bodyBoxes.size(); ++i) {
    ColumnRange range = ColumnRange::Of(bodyBoxes[i], inverseCellSize);
    ranges_[i] = range;
    if (Large(range)) continue;
    area = columns == 0 ? range
                        : ColumnRange{std::min(area.x0, range.x0), std::min(area.z0, range.z0),
                                      std::max(area.x1, range.x1), std::max(area.z1, range.z1)};
    columns += range.Count();
  }
  bool dense = area.Count() > 0 && area.Count() <= ColumnRange::kMaxDense;
  uint64_t buckets = std::bit_ceil(static_cast<uint64_t>(std::max<int64_t>(16, columns * 2)));
  // The hash keeps its top bits as the bucket: 10 columns give bit_ceil(20) = 32 buckets and a
  // shift of 64 - 5 = 59, so buckets 0 to 31. The floor of 16 keeps the shift below 64.
  int shift = 64 - std::countr_zero(buckets);

  sweep_.resize(bodyBoxes.size());
  for (size_t i = 0; i < bodyBoxes.size(); ++i) {
    const ColumnRange& range = ranges_[i];
    auto index = static_cast<int64_t>(i);
    if (Large(range)) {
      sweep_[i] = {1, index, 0, 0};
    } else if (dense) {
      // Negating the index puts the later collider first in an ascending order: -7 sorts before
      // -3.
      sweep_[i] = {0, range.x0, range.z0, -index};
    } else {
      uint64_t key = (uint64_t{static_cast<uint32_t>(range.x0)} << 32) | static_cast<uint32_t>(range.z0);
      sweep_[i] = {0, static_cast<int64_t>((key * 0x9E3779B97F4A7C15ull) >> shift), 0, -index};
    }
  }
}

PushOrder::Key PushOrder::KeyOf(uint32_t querier, bool otherHasBody, uint32_t other,
                                const Aabb& otherBox) const {
  const ColumnRange& query = ranges_[querier];
  ColumnRange range = otherHasBody ? ranges_[other] : ColumnRange::Of(otherBox, inverseCellSize_);
  const std::array<int64_t, 4>& sweep = sweep_[querier];
  Key key{sweep[0], sweep[1], sweep[2], sweep[3], otherHasBody ? 1 : 0, 0, 0, 0, 0};
  auto index = static_cast<int64_t>(other);
  if (Large(query) || query.Count() <= 0 || Large(range)) {
    key[5] = 1;
    key[8] = index;
  } else {
    key[6] = std::max(query.x0, range.x0);
    key[7] = std::max(query.z0, range.z0);
    key[8] = -index;
  }
  return key;
}

}  // namespace engine
