#include "engine/core/phase_list.h"

namespace engine {

void PhaseList::Add(Component& component) {
  if (Slot(component) >= 0) return;
  Slot(component) = static_cast<int32_t>(entries_.size());
  entries_.push_back(&component);
}

void PhaseList::Remove(Component& component) {
  int32_t& slot = Slot(component);
  if (slot < 0) return;
  entries_[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_;
  // Compacting here would make mass removals (a scene unload) quadratic; the next walk does it.
  if (walking_ == 0 && holes_ > 64 && holes_ * 2 > entries_.size()) Compact();
}

void PhaseList::Compact() {
  size_t kept = 0;
  for (Component* component : entries_) {
    if (!component) continue;
    Slot(*component) = static_cast<int32_t>(kept);
    entries_[kept++] = component;
  }
  entries_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
