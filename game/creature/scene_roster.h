// SceneRoster<T>: the T components of one world, kept up to date by the components themselves, so that a
// look that comes often (the built-in player's targets and threats) walks only them instead of every
// object and component of the world. It lists them in the order a World::FindObjectsOfType<T> scan gives
// (objects in creation order, then components in the order added), so a choice that keeps the first of
// equals chooses the same one.
//
//   class T : public SceneRosterMember<T> { ... };   // joins and leaves from its life-cycle calls
//   SceneRoster<T>::Of(world).ForEachActive([](T& member) { ... });
//   T* first = SceneRoster<T>::Of(world).FirstActive();
//
// A member stays listed from its Awake to its OnDestroy except while its object is inactive, so it never
// outlives its component; a component only disabled stays listed, as the scan finds it too. What
// ForEachActive hands out is what the scan would find now: members whose objects are active.
//
// Limitations: the callback of ForEachActive must not add or remove members.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_system.h"

namespace game {

template <class T>
class SceneRoster final : public engine::WorldSystem {
 public:
  explicit SceneRoster(engine::World& /*world*/) {}

  static SceneRoster& Of(engine::World& world) { return world.template System<SceneRoster>(); }

  /// Lists `member` at its place; nothing when it is listed already.
  void Join(T& member) {
    const Entry entry = EntryOf(member);
    auto at = std::lower_bound(members_.begin(), members_.end(), entry, Before);
    if (at == members_.end() || at->member != &member) members_.insert(at, entry);
  }
  /// Takes `member` off the list; nothing when it is not listed.
  void Leave(T& member) {
    const Entry entry = EntryOf(member);
    auto at = std::lower_bound(members_.begin(), members_.end(), entry, Before);
    if (at != members_.end() && at->member == &member) members_.erase(at);
  }
  /// From OnDisable: leaves when its object went inactive; a component disabled on an active object stays.
  void LeaveIfInactive(T& member) {
    if (!member.gameObject().activeInHierarchy()) Leave(member);
  }

  /// Calls `visit` with each member whose object is active in the hierarchy, in scan order.
  template <class Visit>
  void ForEachActive(Visit&& visit) const {
    for (const Entry& entry : members_) {
      if (entry.member->gameObject().activeInHierarchy()) visit(*entry.member);
    }
  }
  /// The first member whose object is active (what FindObjectOfType<T> finds), or null.
  T* FirstActive() const {
    for (const Entry& entry : members_) {
      if (entry.member->gameObject().activeInHierarchy()) return entry.member;
    }
    return nullptr;
  }
  /// Members listed now, active or not (for tests).
  size_t listed() const { return members_.size(); }

 private:
  struct Entry {
    uint64_t object;
    uint64_t component;
    T* member;
  };
  static Entry EntryOf(T& member) { return {member.gameObject().instanceId(), member.instanceId(), &member}; }
  // Instance ids grow with creation: an object's id orders it as the world's object list does, and a
  // component's id orders it among its object's components.
  static bool Before(const Entry& a, const Entry& b) {
    return a.object != b.object ? a.object < b.object : a.component < b.component;
  }

  std::vector<Entry> members_;
};

}  // namespace game
