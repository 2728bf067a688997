// The broadphase: a grid of square columns over the ground plane (x and z; y is tested on the boxes) that
// keeps its items from one physics step to the next. Each item is placed, moved and removed on its own, so
// scenery that stands still costs nothing to keep indexed, and a moving item touches only the columns it
// enters and leaves. Items are small numbers chosen by the caller (the physics uses collider and body
// slots); memory grows with the largest one.
//
// Items that span more than ColumnRange::kMaxPerItem columns are kept in a short list that every query
// checks; a query box that large checks every item. Coordinates beyond +-ColumnRange::kLimit columns are
// clamped.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/column_range.h"
#include "engine/physics/world_shape.h"

namespace engine {

class ColumnGrid {
 public:
  float cellSize() const { return cellSize_; }
  float inverseCellSize() const { return inverseCellSize_; }
  /// [Limit: > 0] Other values are ignored. Every item is placed again at once.
  void SetCellSize(float size);

  /// Adds `item` with `box`, or moves it there. Cheap when the box did not change.
  void Place(uint32_t item, const Aabb& box);
  /// Takes `item` out; nothing when it is not in.
  void Remove(uint32_t item);
  bool Contains(uint32_t item) const { return item < items_.size() && items_[item].state != State::Out; }
  size_t size() const { return count_; }
  size_t oversizeCount() const { return oversize_.size(); }

  /// Calls visit(item) once for every item whose box overlaps `box`, in no particular order. The grid must
  /// not change during the walk.
  template <class Visit>
  void ForEachOverlap(const Aabb& box, Visit&& visit) const;

 private:
  enum class State : uint8_t { Out, InColumns, Oversize };
  struct Item {
    Aabb box;
    ColumnRange range;
    uint32_t oversizeAt = 0;
    State state = State::Out;
  };
  // The item's first column is copied in: most entries a query meets are of items that begin elsewhere,
  // and the query passes over them without looking the item up. The box stays with the item alone, so that
  // an item moving within its columns changes one record.
  struct Entry {
    uint32_t item;
    int32_t x0, z0;
  };
  struct Column {
    int32_t x, z;
    std::vector<Entry> entries;
  };
  static constexpr int32_t kNoColumn = -1;

  static uint64_t KeyOf(int32_t x, int32_t z) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(z);
  }
  size_t SlotOf(int32_t x, int32_t z) const {
    return static_cast<size_t>((KeyOf(x, z) * 0x9E3779B97F4A7C15ull) >> 32) & (table_.size() - 1);
  }
  const Column* Find(int32_t x, int32_t z) const {
    if (!denseCoversAll_) return FindHashed(x, z);
    if (!InWindow(x, z)) return nullptr;
    int32_t index = dense_[DenseIndex(x, z)];
    return index == kNoColumn ? nullptr : &columns_[static_cast<size_t>(index)];
  }
  bool InWindow(int32_t x, int32_t z) const {
    return x >= window_.x0 && x <= window_.x1 && z >= window_.z0 && z <= window_.z1;
  }
  // Where column (x, z) of the window sits in dense_, x major.
  size_t DenseIndex(int32_t x, int32_t z) const {
    return static_cast<size_t>((x - window_.x0) * (window_.z1 - window_.z0 + 1) + (z - window_.z0));
  }
  const Column* FindHashed(int32_t x, int32_t z) const;
  // The first free slot of table_ from column (x, z)'s own.
  size_t FreeSlotFor(int32_t x, int32_t z) const;
  void LayOutWindow();
  Column& FindOrAdd(int32_t x, int32_t z);
  void Grow();
  void Enter(uint32_t item, const ColumnRange& range);
  void Leave(uint32_t item, const ColumnRange& range);
  void Unlist(uint32_t item);
  void ForgetEmptyColumns();

  float cellSize_ = ColumnRange::kDefaultCellSize;
  float inverseCellSize_ = 1.0f / ColumnRange::kDefaultCellSize;
  std::vector<Item> items_;  // by item number
  std::vector<uint32_t> oversize_;
  std::vector<Column> columns_;
  std::vector<int32_t> table_ = std::vector<int32_t>(64, kNoColumn);  // open addressing into columns_
  // The plain array over `window_`, when it holds every column.
  std::vector<int32_t> dense_;
  ColumnRange window_;
  bool denseCoversAll_ = false;
  size_t count_ = 0;
  size_t filledColumns_ = 0;
};

template <class Visit>
void ColumnGrid::ForEachOverlap(const Aabb& box, Visit&& visit) const {
  ColumnRange range = ColumnRange::Of(box, inverseCellSize_);
  if (range.Count() > ColumnRange::kMaxPerItem || range.Count() <= 0) {
    for (uint32_t item = 0; item < items_.size(); ++item) {
      if (items_[item].state != State::Out && box.Overlaps(items_[item].box)) visit(item);
    }
    return;
  }
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      const Column* column = Find(x, z);
      if (!column) continue;
      for (const Entry& entry : column->entries) {
        // Two boxes share several columns: the pair counts only in the column where both begin to
        // overlap (the larger first column on each axis), which both of them cover.
        if ((std::max(range.x0, entry.x0) == x) && (std::max(range.z0, entry.z0) == z) &&
            box.Overlaps(items_[entry.item].box))
          visit(entry.item);
      }
    }
  }
  for (uint32_t item : oversize_) {
    if (box.Overlaps(items_[item].box)) visit(item);
  }
}

}  // namespace engine
