// The components that take part in one update step, in the order they joined.
// Leaving marks the slot empty; empty slots are compacted after each walk, never during it, and components
// that join during a walk wait for the next one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class PhaseList {
 public:
  explicit PhaseList(UpdatePhase phase) : phase_(phase) {}

  void Add(Component& component);
  void Remove(Component& component);
  bool Contains(const Component& component) const { return Slot(component) >= 0; }
  size_t size() const { return entries_.size() - holes_; }

  /// Calls `visit(component)` for each member present when the walk starts and still present when reached.
  template <class Visit>
  void ForEach(Visit&& visit) {
    ++walking_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (Component* component = entries_[i]) visit(*component);
    }
    --walking_;
    if (walking_ == 0 && holes_ > 0) Compact();
  }

 private:
  int32_t& Slot(Component& component) const { return component.phaseSlots_[static_cast<size_t>(phase_)]; }
  int32_t Slot(const Component& component) const {
    return component.phaseSlots_[static_cast<size_t>(phase_)];
  }
  void Compact();

  UpdatePhase phase_;
  std::vector<Component*> entries_;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace engine
