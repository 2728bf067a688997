// Event<Args...>: an ordered multicast callback list.
// Add appends and returns a handle; Remove takes that entry out; Raise calls every entry in the order
// added, synchronously, on a snapshot taken when the raise begins: entries added during a raise wait for
// the next one, entries removed during a raise are still called by it.
//
// Subscribe with an owner (a component or object) and the entry is dropped once the owner is destroyed,
// so a listener that dies never leaves a dangling callback behind:
//
//   observer->OnStartGame.Add(*this, [this] { Launch(); });
//
// An exception thrown by a handler propagates to the raiser, like any call.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/events/event_handle.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventHandle Add(Handler handler) { return Append(std::move(handler), TokenHandle()); }

  /// The entry is skipped and later dropped once `owner` is destroyed.
  template <class Owner>
  EventHandle Add(const Owner& owner, Handler handler) {
    return Append(std::move(handler), TokenHandle(owner.lifeToken()));
  }

  /// Removes the entry; false when it is not (or no longer) there.
  bool Remove(EventHandle handle) {
    if (!entries_ || !handle.valid()) return false;
    Unshare();
    auto& list = *entries_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->id == handle.id) {
        list.erase(it);
        return true;
      }
    }
    return false;
  }

  /// Removes every entry.
  void Clear() { entries_.reset(); }

  /// Entries whose owner (if any) still lives.
  size_t size() const {
    if (!entries_) return 0;
    size_t live = 0;
    for (const Entry& e : *entries_)
      live += e.Live() ? 1 : 0;
    return live;
  }
  bool empty() const { return size() == 0; }

  void Raise(Args... args) const {
    if (!entries_) return;
    std::shared_ptr<const List> snapshot = entries_;
    for (const Entry& entry : *snapshot) {
      if (entry.Live()) entry.handler(args...);
    }
  }

  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  /// The entries as they are now, as one callable: an entry added later is not in it, one whose owner is
  /// destroyed before the call is skipped.
  Handler Snapshot() const {
    return [snapshot = std::shared_ptr<const List>(entries_)](Args... args) {
      if (!snapshot) return;
      for (const Entry& entry : *snapshot) {
        if (entry.Live()) entry.handler(args...);
      }
    };
  }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    TokenHandle owner;
    bool Live() const { return owner.empty() || owner.alive(); }
  };
  using List = std::vector<Entry>;

  EventHandle Append(Handler handler, TokenHandle owner) {
    Unshare();
    PruneDeadOwners();
    EventHandle handle{detail::NextEventHandleId()};
    entries_->push_back(Entry{handle.id, std::move(handler), std::move(owner)});
    return handle;
  }

  // Copy-on-write: a raise in progress keeps its snapshot while the list changes.
  void Unshare() {
    if (!entries_) {
      entries_ = std::make_shared<List>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<List>(*entries_);
    }
  }

  void PruneDeadOwners() {
    auto& list = *entries_;
    std::erase_if(list, [](const Entry& e) { return !e.Live(); });
  }

  std::shared_ptr<List> entries_;
};

}  // namespace engine
