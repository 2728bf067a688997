// The trigger contacts that held at the end of the last physics step, and the step-to-step difference that
// becomes exit and enter calls. Contacts name colliders by registration handles, so a collider that left
// the physics (disabled, deactivated, destroyed) drops out of the set without an exit.
//
// The set is an open-addressing hash table rebuilt every step; only the few pairs that begin or end are
// sorted, so the cost follows the number of contacts, not their order.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

/// A collider's place in the physics world's registry and the stamp of that registration: a collider that
/// is removed and added again gets a new stamp, so old handles to it read as dead.
struct ColliderHandle {
  uint32_t slot = 0;
  uint32_t stamp = 0;
};

/// Two colliders in contact, ordered by creation: `first` is the older one.
struct TriggerPair {
  /// The creation serials of the two colliders, older in the high half: pairs sort by creation order.
  /// Serials start at 1, so no pair has the key 0.
  uint64_t key = 0;
  ColliderHandle first;
  ColliderHandle second;

  static uint64_t KeyOf(uint32_t olderSerial, uint32_t newerSerial) {
    return (uint64_t{olderSerial} << 32) | newerSerial;
  }
  friend bool operator<(const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; }
  friend bool operator==(const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }
};

class TriggerContactSet {
 public:
  /// Makes `current` (any order, duplicates allowed) the contact set. Old contacts with a side that
  /// `isLive` rejects are dropped silently; of the others, those missing from `current` go to `exits` and
  /// new ones to `enters`, both in pair order.
  template <class IsLive>
  void Replace(const std::vector<TriggerPair>& current, IsLive&& isLive, std::vector<TriggerPair>& exits,
               std::vector<TriggerPair>& enters);

  size_t size() const { return count_; }

 private:
  struct Slot {
    TriggerPair pair;      // key 0: empty
    bool carried = false;  // found again in the step being built
  };

  // Returns the slot holding `key`, or the empty slot where it would go.
  static Slot& Probe(std::vector<Slot>& table, uint64_t key) {
    size_t mask = table.size() - 1;
    size_t index = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (table[index].pair.key != 0 && table[index].pair.key != key)
      index = (index + 1) & mask;
    return table[index];
  }

  std::vector<Slot> table_{16};
  std::vector<Slot> next_;
  size_t count_ = 0;
};

template <class IsLive>
void TriggerContactSet::Replace(const std::vector<TriggerPair>& current, IsLive&& isLive,
                                std::vector<TriggerPair>& exits, std::vector<TriggerPair>& enters) {
  exits.clear();
  enters.clear();
  next_.assign(std::bit_ceil(std::max<size_t>(16, current.size() * 2)), Slot{});
  size_t count = 0;
  for (const TriggerPair& pair : current) {
    Slot& fresh = Probe(next_, pair.key);
    if (fresh.pair.key != 0) continue;  // listed twice
    fresh.pair = pair;
    ++count;
    Slot& old = Probe(table_, pair.key);
    // The same colliders under the same registrations: the contact goes on. A side registered anew
    // (disabled and enabled again) makes it a fresh contact.
    bool sameContact = old.pair.key != 0 && old.pair.first.stamp == pair.first.stamp &&
                       old.pair.second.stamp == pair.second.stamp;
    if (sameContact) {
      old.carried = true;
    } else {
      enters.push_back(pair);
    }
  }
  for (const Slot& old : table_) {
    if (old.pair.key != 0 && !old.carried && isLive(old.pair.first) && isLive(old.pair.second)) {
      exits.push_back(old.pair);
    }
  }
  table_.swap(next_);
  count_ = count;
  std::sort(exits.begin(), exits.end());
  std::sort(enters.begin(), enters.end());
}

}  // namespace engine
