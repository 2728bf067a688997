// UiEvent<Args...>: the listener list of a UI control (a button's onClick, a slider's onValueChanged).
// It is an engine Event underneath (ordered, raised on a snapshot: listeners added during an Invoke wait
// for the next one), with the names UI code reads naturally, and one difference: every listener runs
// guarded, so a listener that throws is logged and the ones after it still run.
//
//   button.onClick.AddListener(*this, [this] { OpenShop(); });   // dropped once *this is destroyed
//   EventHandle h = slider.onValueChanged.AddListener([](float v) { ... });
//   slider.onValueChanged.RemoveListener(h);
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/events/event.h"
#include "engine/log/log.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  EventHandle AddListener(Listener listener) { return event_.Add(Guard(std::move(listener))); }
  /// The listener is dropped once `owner` is destroyed.
  template <class Owner>
  EventHandle AddListener(const Owner& owner, Listener listener) {
    return event_.Add(owner, Guard(std::move(listener)));
  }
  /// False when the listener is not (or no longer) there.
  bool RemoveListener(EventHandle handle) { return event_.Remove(handle); }
  void RemoveAllListeners() { event_.Clear(); }
  size_t listenerCount() const { return event_.size(); }

  void Invoke(Args... args) const { event_.Raise(std::forward<Args>(args)...); }

 private:
  static Listener Guard(Listener listener) {
    return [inner = std::move(listener)](Args... args) {
      if (!inner) return;
      try {
        inner(args...);
      } catch (const std::exception& e) {
        Log::Exception(std::string("ui: a listener failed: ") + e.what());
      } catch (...) {
        Log::Exception("ui: a listener failed with an unknown exception");
      }
    };
  }

  Event<Args...> event_;
};

/// A button's click listeners.
using ButtonClickedEvent = UiEvent<>;

}  // namespace engine
