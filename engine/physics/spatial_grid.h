// A grid of square columns over the ground plane (x and z; y is tested on the boxes) built afresh from a list
// of boxes (item i is box i), for things that all move every step (the physics' bodies); a query with any
// box visits each overlapping item once. ColumnGrid keeps its items from step to step instead.
//
// Boxes that span more than ColumnRange::kMaxPerItem columns are kept in a short list instead, which every
// query checks; a query box that large checks every item. Coordinates beyond +-ColumnRange::kLimit columns
// are clamped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/column_range.h"
#include "engine/physics/world_shape.h"

namespace engine {

class SpatialGrid {
 public:
  float cellSize() const { return cellSize_; }
  /// [Limit: > 0] Other values are ignored. Takes effect at the next Build.
  void SetCellSize(float size);

  /// Indexes a copy of `boxes`; item i is boxes[i].
  void Build(std::span<const Aabb> boxes);
  /// True when the grid was built from exactly these boxes with the current cell size (it can be kept).
  bool BuiltFrom(std::span<const Aabb> boxes) const;
  size_t size() const { return boxes_.size(); }
  size_t oversizeCount() const { return oversize_.size(); }

  /// Every item once, neighbours near each other (by the column where each begins; the large ones last):
  /// queries made in this order find the grid's memory warm.
  void ItemsInColumnOrder(std::vector<uint32_t>& order) const;

  /// Calls visit(item) once for every item >= `firstItem` whose box overlaps `box`.
  template <class Visit>
  void ForEachOverlap(const Aabb& box, uint32_t firstItem, Visit&& visit) const;

 private:
  using CellRange = ColumnRange;
  // The box and the item's first column are copied in, so that a query decides on an entry from the entry
  // alone, without jumping around memory.
  struct Entry {
    Aabb box;
    int32_t x, z;    // the column of this entry
    int32_t x0, z0;  // the item's first column
    uint32_t item;
  };
  // Candidates gather in small batches, so the scan itself runs without branches that depend on the data.
  static constexpr int kBatch = 64;

  // Columns map to buckets one to one over the rectangle the items cover (neighbouring columns are then
  // neighbours in memory), or, when that rectangle is too large, by Fibonacci hashing.
  template <bool kDense>
  uint32_t BucketOf(int32_t x, int32_t z) const {
    if constexpr (kDense) {
      return static_cast<uint32_t>((x - area_.x0) * depth_ + (z - area_.z0));
    } else {
      uint64_t key = (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(z);
      return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> bucketShift_);
    }
  }
  template <bool kDense>
  void Fill(std::span<const Aabb> boxes);
  template <bool kDense, class Offer>
  void ScanColumns(const Aabb& box, CellRange range, uint32_t firstItem, Offer& offer) const;
  /// The part of `range` where buckets hold anything.
  CellRange Clip(CellRange range) const {
    if (!dense_) return range;
    return {std::max(range.x0, area_.x0), std::max(range.z0, area_.z0), std::min(range.x1, area_.x1),
            std::min(range.z1, area_.z1)};
  }
  CellRange RangeOf(const Aabb& box) const { return ColumnRange::Of(box, inverseCellSize_); }

  float cellSize_ = ColumnRange::kDefaultCellSize;
  float inverseCellSize_ = 1.0f / ColumnRange::kDefaultCellSize;
  float builtCellSize_ = 0;
  std::vector<Aabb> boxes_;
  std::vector<CellRange> ranges_;
  std::vector<uint32_t> oversize_;
  std::vector<uint32_t> bucketStart_;  // entries of bucket b: [bucketStart_[b], bucketStart_[b + 1])
  std::vector<Entry> entries_;
  int bucketShift_ = 60;
  bool dense_ = false;
  CellRange area_{0, 0, -1, -1};
  int32_t depth_ = 0;
};

template <class Visit>
void SpatialGrid::ForEachOverlap(const Aabb& box, uint32_t firstItem, Visit&& visit) const {
  uint32_t batch[kBatch];
  int count = 0;
  auto flush = [&] {
    for (int i = 0; i < count; ++i)
      visit(batch[i]);
    count = 0;
  };
  auto offer = [&](uint32_t item, bool hit) {
    batch[count] = item;
    count += hit;
    if (count == kBatch) flush();
  };

  CellRange range = RangeOf(box);
  if (range.Count() > ColumnRange::kMaxPerItem || range.Count() <= 0) {
    for (auto item = firstItem; item < boxes_.size(); ++item)
      offer(item, box.Overlaps(boxes_[item]));
    flush();
    return;
  }
  if (dense_) {
    ScanColumns<true>(box, range, firstItem, offer);
  } else {
    ScanColumns<false>(box, range, firstItem, offer);
  }
  for (uint32_t item : oversize_)
    offer(item, (item >= firstItem) & box.Overlaps(boxes_[item]));
  flush();
}

template <bool kDense, class Offer>
void SpatialGrid::ScanColumns(const Aabb& box, CellRange range, uint32_t firstItem, Offer& offer) const {
  CellRange visited = Clip(range);
  for (int32_t x = visited.x0; x <= visited.x1; ++x) {
    for (int32_t z = visited.z0; z <= visited.z1; ++z) {
      uint32_t bucket = BucketOf<kDense>(x, z);
      for (uint32_t e = bucketStart_[bucket], end = bucketStart_[bucket + 1]; e < end; ++e) {
        const Entry& entry = entries_[e];
        // Two boxes share several columns: the pair counts only in the column where both begin to
        // overlap (the larger first column on each axis), which both of them cover.
        // All six tests are evaluated (summed rather than chained with &&) to keep the loop branch-free.
        const int holds = (entry.x == x) + (entry.z == z) + (entry.item >= firstItem) +
                          box.Overlaps(entry.box) + (std::max(range.x0, entry.x0) == x) +
                          (std::max(range.z0, entry.z0) == z);
        const bool hit = holds == 6;
        offer(entry.item, hit);
      }
    }
  }
}

}  // namespace engine
