// Timed sequences as C++20 coroutines, owned by a component:
//
//   Coroutine CoolDown() {
//     isOnCoolDown = true;
//     co_await WaitForSeconds{disconnectSightCoolDown};   // scaled game time
//     isOnCoolDown = false;
//   }
//   ...
//   StartCoroutine(CoolDown());
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime (real time), NextFrame, WaitForFixedUpdate,
// WaitForEndOfFrame, WaitUntil / WaitWhile (tested once per frame), and another Coroutine (runs it as a
// child and goes on when it ends). A sequence runs at once up to its first wait; a wait of t seconds ends
// on the first frame at or after t seconds of its clock, and never in the frame it began.
// Write sequences as member functions or pass everything by value: a lambda's captures die with the
// lambda object, not with the sequence.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, FixedUpdate, EndOfFrame, Until, Child };

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    double waitSeconds = 0;
    std::function<bool()> waitPredicate;
    Handle waitChild;
    std::exception_ptr error;

    Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    ChildAwaiter await_transform(Coroutine&& child) noexcept { return ChildAwaiter{child.Release()}; }
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) const noexcept {
      return std::forward<Awaitable>(awaitable);
    }
  };

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Destroy(); }

  /// Hands the coroutine frame over (to the scheduler); this object no longer owns it.
  Handle Release() noexcept { return std::exchange(handle_, {}); }
  bool valid() const noexcept { return static_cast<bool>(handle_); }

 private:
  explicit Coroutine(Handle handle) noexcept : handle_(handle) {}
  void Destroy() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

inline void Coroutine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  parent.promise().waitKind = WaitKind::Child;
  parent.promise().waitChild = child;
}

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept { handle.promise().waitKind = Kind; }
  void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct TimedWait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept {
    handle.promise().waitKind = Kind;
    handle.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Scaled game time: stops while the time scale is 0.
using WaitForSeconds = detail::TimedWait<WaitKind::GameSeconds>;
/// Real time: runs on while the time scale is 0.
using WaitForSecondsRealtime = detail::TimedWait<WaitKind::RealSeconds>;
using NextFrame = detail::SimpleWait<WaitKind::NextFrame>;
/// Ends after the next physics step.
using WaitForFixedUpdate = detail::SimpleWait<WaitKind::FixedUpdate>;
/// Ends after this frame has been drawn.
using WaitForEndOfFrame = detail::SimpleWait<WaitKind::EndOfFrame>;

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const {
    handle.promise().waitKind = WaitKind::Until;
    handle.promise().waitPredicate = predicate;
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const {
    handle.promise().waitKind = WaitKind::Until;
    handle.promise().waitPredicate = [p = predicate] { return !p(); };
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
