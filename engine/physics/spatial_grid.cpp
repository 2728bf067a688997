/*
 * Builds the column index that the header's queries scan. Build copies the boxes, turns each into
 * a column range, sets too-large items aside and chooses dense or hashed buckets; Fill then sorts
 * one entry per covered column into them. BucketOf reads the layout fields, so Build must set them
 * before it calls Fill.
 */
#include "engine/physics/spatial_grid.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

void SpatialGrid::SetCellSize(float size) {
  // Written as !(size > 0) so that NaN is refused too; the old size then stays.
  if (!(size > 0) || !std::isfinite(size)) return;
  cellSize_ = size;
  inverseCellSize_ = 1.0f / size;
}

bool SpatialGrid::BuiltFrom(std::span<const Aabb> boxes) const {
  // Compares bytes, so 0 and -0 differ, which costs only a rebuild.
  return builtCellSize_ == cellSize_ && boxes.size() == boxes_.size() &&
         (boxes.empty() || std::memcmp(boxes.data(), boxes_.data(), boxes.size_bytes()) == 0);
}

void SpatialGrid::Build(std::span<const Aabb> boxes) {
  boxes_.assign(boxes.begin(), boxes.end());
  builtCellSize_ = cellSize_;
  size_t count = boxes.size();
  ranges_.resize(count);
  oversize_.clear();

  size_t entryCount = 0;
  CellRange area{0, 0, -1, -1};
  for (size_t i = 0; i < count; ++i) {
    CellRange range = RangeOf(boxes[i]);
    int64_t cells = range.Count();
    if (cells > ColumnRange::kMaxPerItem) {
      oversize_.push_back(static_cast<uint32_t>(i));
      // Both passes of Fill then skip the item, while ranges_ stays indexed by item.
      range.x1 = range.x0 - 1;  // no columns
    } else {
      area = entryCount == 0 ? range
                             : CellRange{std::min(area.x0, range.x0), std::min(area.z0, range.z0),
                                         std::max(area.x1, range.x1), std::max(area.z1, range.z1)};
      entryCount += static_cast<size_t>(cells);
    }
    ranges_[i] = range;
  }

  dense_ = area.Count() > 0 && area.Count() <= ColumnRange::kMaxDense;
  size_t buckets;
  if (dense_) {
    area_ = area;
    depth_ = area.z1 - area.z0 + 1;
    buckets = static_cast<size_t>(area.Count());
  } else {
    // 100 entries ask for 200 buckets and get 256; the shift is then 64 - 8 = 56, which leaves the
    // hash's top 8 bits, 0 to 255.
    buckets = std::bit_ceil(std::max<size_t>(16, entryCount * 2));
    bucketShift_ = 64 - std::countr_zero(buckets);
  }
  bucketStart_.assign(buckets + 1, 0);
  entries_.resize(entryCount);
  if (dense_) {
    Fill<true>(boxes);
  } else {
    Fill<false>(boxes);
  }
}

void SpatialGrid::ItemsInColumnOrder(std::vector<uint32_t>& order) const {
  order.clear();
  for (const Entry& entry : entries_) {
    // An item has one entry per column it covers; taking only the one in its first column lists it
    // once.
    if (entry.x == entry.x0 && entry.z == entry.z0) order.push_back(entry.item);
  }
  order.insert(order.end(), oversize_.begin(), oversize_.end());
}

// Counting sort of the (column, item) entries by bucket.
template <bool kDense>
void SpatialGrid::Fill(std::span<const Aabb> boxes) {
  for (const CellRange& range : ranges_) {
    for (int32_t x = range.x0; x <= range.x1; ++x) {
      for (int32_t z = range.z0; z <= range.z1; ++z)
        ++bucketStart_[BucketOf<kDense>(x, z)];
    }
  }
  // Counts 2, 0, 3 become ends 2, 2, 5; filling lowers them to starts 0, 2, 2, and the extra last
  // element stays 5 to close the final bucket. Both passes must visit the same columns.
  uint32_t running = 0;
  size_t buckets = bucketStart_.size() - 1;
  for (size_t b = 0; b < buckets; ++b) {
    running += bucketStart_[b];
    bucketStart_[b] = running;  // end of bucket b for now; filling walks it back to the start
  }
  bucketStart_[buckets] = running;
  for (size_t i = 0; i < ranges_.size(); ++i) {
    const CellRange& range = ranges_[i];
    auto item = static_cast<uint32_t>(i);
    for (int32_t x = range.x0; x <= range.x1; ++x) {
      for (int32_t z = range.z0; z <= range.z1; ++z) {
        entries_[--bucketStart_[BucketOf<kDense>(x, z)]] = Entry{boxes[i], x, z, range.x0, range.z0, item};
      }
    }
  }
}

}  // namespace engine
