/*
 * Inserts cast answers by linear probing, growing the table so that empty slots remain to end a
 * probe.
 */
#include "engine/core/component_cast.h"

namespace engine {

CastMemo::CastMemo() : slots_(64) {}

void CastMemo::Remember(const std::type_info& type, bool casts) {
  // With 64 slots, the 33rd type doubles the table to 128.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.type) Remember(*slot.type, slot.casts);
    }
  }
  std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(type) & mask;
  while (slots_[i].type)
    i = (i + 1) & mask;
  slots_[i] = {&type, casts};
  ++used_;
}

}  // namespace engine
