/*
 * Sorts boxes into the columns of a grid on the x, z plane, listing each item in every column its
 * box covers, or in a separate list when it covers too many. Columns lie in columns_ and are found
 * through a hash table with linear probing and, while their spread is small enough, a dense array
 * over a window. Both hold indices into columns_, so whatever reorders that vector must rebuild
 * both.
 */
#include "engine/physics/column_grid.h"

#include <cmath>

namespace engine {

void ColumnGrid::SetCellSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) return;
  std::vector<Item> items;
  // Leaves items_ empty, so that Place treats each item as new instead of looking for it in
  // columns that are gone. Item numbers stay the same.
  items.swap(items_);
  oversize_.clear();
  columns_.clear();
  dense_.clear();
  window_ = ColumnRange{};
  denseCoversAll_ = false;
  table_.assign(64, kNoColumn);
  count_ = 0;
  filledColumns_ = 0;
  cellSize_ = size;
  inverseCellSize_ = 1.0f / size;
  for (uint32_t item = 0; item < items.size(); ++item) {
    if (items[item].state != State::Out) Place(item, items[item].box);
  }
}

void ColumnGrid::Place(uint32_t item, const Aabb& box) {
  if (item >= items_.size()) items_.resize(item + 1);
  Item& entry = items_[item];
  if (entry.state != State::Out && math::SameBits(entry.box, box)) return;
  ColumnRange range = ColumnRange::Of(box, inverseCellSize_);
  // A range without any columns also goes to the oversize list, so that the item is still held
  // somewhere.
  bool oversize = range.Count() > ColumnRange::kMaxPerItem || range.Count() <= 0;
  if (entry.state == State::Out) {
    ++count_;
  } else if (entry.state == State::InColumns && !oversize && entry.range == range) {
    entry.box = box;  // moved within its columns
    return;
  } else {
    // Has to come before entry.range is overwritten, since it leaves the columns of the old range.
    Unlist(item);
  }
  entry.box = box;
  entry.range = range;
  if (oversize) {
    entry.state = State::Oversize;
    entry.oversizeAt = static_cast<uint32_t>(oversize_.size());
    oversize_.push_back(item);
  } else {
    entry.state = State::InColumns;
    Enter(item, range);
  }
}

void ColumnGrid::Remove(uint32_t item) {
  if (!Contains(item)) return;
  Unlist(item);
  items_[item].state = State::Out;
  --count_;
}

void ColumnGrid::Unlist(uint32_t item) {
  Item& entry = items_[item];
  if (entry.state == State::InColumns) {
    Leave(item, entry.range);
  } else if (entry.state == State::Oversize) {
    // The last item fills the gap and learns its new place, which keeps removal constant in time.
    // If the item is itself the last, this changes nothing.
    uint32_t last = oversize_.back();
    oversize_[entry.oversizeAt] = last;
    items_[last].oversizeAt = entry.oversizeAt;
    oversize_.pop_back();
  }
}

void ColumnGrid::Enter(uint32_t item, const ColumnRange& range) {
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      Column& column = FindOrAdd(x, z);
      if (column.entries.empty()) ++filledColumns_;
      column.entries.push_back(Entry{item, range.x0, range.z0});
    }
  }
}

void ColumnGrid::Leave(uint32_t item, const ColumnRange& range) {
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      // The column must exist: Enter made it, and columns are dropped only when empty.
      auto& entries = const_cast<Column*>(Find(x, z))->entries;
      for (Entry& held : entries) {
        if (held.item != item) continue;
        held = entries.back();
        entries.pop_back();
        break;
      }
      if (entries.empty()) --filledColumns_;
    }
  }
  // Columns are kept when they empty (moving items come back); only a grid mostly made of empty ones
  // starts its columns afresh.
  if (columns_.size() > 1024 && columns_.size() > 4 * filledColumns_) ForgetEmptyColumns();
}

// Ends at the first free slot. There always is one, because FindOrAdd keeps the table at most half
// full, and slots are never freed singly, so no chain of probes is broken.
const ColumnGrid::Column* ColumnGrid::FindHashed(int32_t x, int32_t z) const {
  for (size_t slot = SlotOf(x, z);; slot = (slot + 1) & (table_.size() - 1)) {
    int32_t index = table_[slot];
    if (index == kNoColumn) return nullptr;
    const Column& column = columns_[static_cast<size_t>(index)];
    if (column.x == x && column.z == z) return &column;
  }
}

// The returned reference holds only until another column is added, which may move the whole
// vector.
ColumnGrid::Column& ColumnGrid::FindOrAdd(int32_t x, int32_t z) {
  if (const Column* found = FindHashed(x, z)) return const_cast<Column&>(*found);
  // Grows before the slot is chosen, since growing moves the slots. A table of 64 doubles when the
  // 33rd column arrives.
  if ((columns_.size() + 1) * 2 > table_.size()) Grow();
  table_[FreeSlotFor(x, z)] = static_cast<int32_t>(columns_.size());
  columns_.push_back(Column{x, z, {}});
  bool inWindow = InWindow(x, z);
  if (inWindow && denseCoversAll_) {
    dense_[DenseIndex(x, z)] = static_cast<int32_t>(columns_.size() - 1);
  } else if (!inWindow) {
    // The new column is already in columns_, so the new window takes it in.
    LayOutWindow();
  }
  return columns_.back();
}

void ColumnGrid::Grow() {
  table_.assign(table_.size() * 2, kNoColumn);
  for (size_t index = 0; index < columns_.size(); ++index)
    table_[FreeSlotFor(columns_[index].x, columns_[index].z)] = static_cast<int32_t>(index);
}

size_t ColumnGrid::FreeSlotFor(int32_t x, int32_t z) const {
  size_t slot = SlotOf(x, z);
  while (table_[slot] != kNoColumn)
    slot = (slot + 1) & (table_.size() - 1);
  return slot;
}

// Changes the index of the columns that stay, so the hash table and the window are both laid out
// afresh. Leave calls this, for example, with 5000 columns of which 1000 are filled.
void ColumnGrid::ForgetEmptyColumns() {
  std::vector<Column> kept;
  kept.reserve(filledColumns_);
  for (Column& column : columns_) {
    if (!column.entries.empty()) kept.push_back(std::move(column));
  }
  columns_.swap(kept);
  size_t size = 64;
  while (size < columns_.size() * 2)
    size *= 2;
  // Half the wanted size, because Grow doubles it and enters the columns: 100 columns give 256
  // slots, from 128 here.
  table_.assign(size / 2, kNoColumn);
  Grow();
  window_ = ColumnRange{};
  LayOutWindow();
}

void ColumnGrid::LayOutWindow() {
  // Around every column with room to spare on each side, so that a grid that spreads lays out its array
  // again only now and then.
  ColumnRange used = columns_.empty()
                         ? ColumnRange{0, 0, 0, 0}
                         : ColumnRange{columns_[0].x, columns_[0].z, columns_[0].x, columns_[0].z};
  for (const Column& column : columns_) {
    used = {std::min(used.x0, column.x), std::min(used.z0, column.z), std::max(used.x1, column.x),
            std::max(used.z1, column.z)};
  }
  // Half the spread, but at least 8: columns 0 to 40 get a margin of 20 and a window from -20 to
  // 60. The 64-bit subtraction keeps far-apart columns from overflowing.
  int64_t marginX = std::max<int64_t>(8, (int64_t{used.x1} - used.x0) / 2);
  int64_t marginZ = std::max<int64_t>(8, (int64_t{used.z1} - used.z0) / 2);
  window_ = {static_cast<int32_t>(used.x0 - marginX), static_cast<int32_t>(used.z0 - marginZ),
             static_cast<int32_t>(used.x1 + marginX), static_cast<int32_t>(used.z1 + marginZ)};
  denseCoversAll_ = window_.Count() <= ColumnRange::kMaxDense;
  // Too wide a spread for an array, so the columns are then in the hash table alone.
  if (!denseCoversAll_) {
    dense_.clear();
    return;
  }
  dense_.assign(static_cast<size_t>(window_.Count()), kNoColumn);
  for (size_t index = 0; index < columns_.size(); ++index)
    dense_[DenseIndex(columns_[index].x, columns_[index].z)] = static_cast<int32_t>(index);
}

}  // namespace engine
