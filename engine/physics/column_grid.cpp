#include "engine/physics/column_grid.h"

#include <cmath>
#include <cstring>

namespace engine {

void ColumnGrid::SetCellSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) return;
  std::vector<Item> items;
  items.swap(items_);
  oversize_.clear();
  columns_.clear();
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
  if (entry.state != State::Out && std::memcmp(&entry.box, &box, sizeof(Aabb)) == 0) return;
  ColumnRange range = ColumnRange::Of(box, inverseCellSize_);
  bool oversize = range.Count() > kMaxCellsPerItem || range.Count() <= 0;
  if (entry.state == State::Out) {
    ++count_;
  } else if (entry.state == State::InColumns && !oversize && entry.range == range) {
    entry.box = box;  // moved within its columns
    return;
  } else {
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
      if (column.items.empty()) ++filledColumns_;
      column.items.push_back(item);
    }
  }
}

void ColumnGrid::Leave(uint32_t item, const ColumnRange& range) {
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      auto& items = const_cast<Column*>(Find(x, z))->items;
      for (uint32_t& held : items) {
        if (held != item) continue;
        held = items.back();
        items.pop_back();
        break;
      }
      if (items.empty()) --filledColumns_;
    }
  }
  // Columns are kept when they empty (moving items come back); only a grid mostly made of empty ones
  // starts its columns afresh.
  if (columns_.size() > 1024 && columns_.size() > 4 * filledColumns_) ForgetEmptyColumns();
}

const ColumnGrid::Column* ColumnGrid::Find(int32_t x, int32_t z) const {
  for (size_t slot = SlotOf(x, z);; slot = (slot + 1) & (table_.size() - 1)) {
    int32_t index = table_[slot];
    if (index == kNoColumn) return nullptr;
    const Column& column = columns_[static_cast<size_t>(index)];
    if (column.x == x && column.z == z) return &column;
  }
}

ColumnGrid::Column& ColumnGrid::FindOrAdd(int32_t x, int32_t z) {
  if (const Column* found = Find(x, z)) return const_cast<Column&>(*found);
  if ((columns_.size() + 1) * 2 > table_.size()) Grow();
  size_t slot = SlotOf(x, z);
  while (table_[slot] != kNoColumn)
    slot = (slot + 1) & (table_.size() - 1);
  table_[slot] = static_cast<int32_t>(columns_.size());
  columns_.push_back(Column{x, z, {}});
  return columns_.back();
}

void ColumnGrid::Grow() {
  table_.assign(table_.size() * 2, kNoColumn);
  for (size_t index = 0; index < columns_.size(); ++index) {
    size_t slot = SlotOf(columns_[index].x, columns_[index].z);
    while (table_[slot] != kNoColumn)
      slot = (slot + 1) & (table_.size() - 1);
    table_[slot] = static_cast<int32_t>(index);
  }
}

void ColumnGrid::ForgetEmptyColumns() {
  std::vector<Column> kept;
  kept.reserve(filledColumns_);
  for (Column& column : columns_) {
    if (!column.items.empty()) kept.push_back(std::move(column));
  }
  columns_.swap(kept);
  size_t size = 64;
  while (size < columns_.size() * 2)
    size *= 2;
  table_.assign(size / 2, kNoColumn);
  Grow();
}

}  // namespace engine
