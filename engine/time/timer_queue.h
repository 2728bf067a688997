// Wall-clock timers: callbacks that run on the main thread once their real-time delay has passed,
// independent of the time scale and of any scene. A timer guarded by an object is dropped, not run,
// when that object has been destroyed by the time it comes due.
//
//   world.timers().After(0.7, [this] { observer->CallOnLoseLevel(); }, TokenHandle(lifeToken()));
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/life_token.h"

namespace engine {

class TimerQueue {
 public:
  using Callback = std::function<void()>;

  /// Runs `callback` on the first frame whose real time is at least now + `delaySeconds`, never in the
  /// frame that asked (a delay of 0 runs on the next frame). An empty guard never drops the call.
  void After(double delaySeconds, Callback callback, TokenHandle guard = {});

  /// The frame loop's clock reading; set at the start of every frame.
  void BeginFrame(double now, int64_t frame) {
    now_ = now;
    frame_ = frame;
  }

  /// Runs every timer due now that was asked for in an earlier frame, in due order (ties in the order
  /// asked). Timers added while running wait for a later frame. An exception from a callback is logged
  /// and the next timer runs; an empty callback fails the same way.
  void RunDue();

  size_t pending() const { return heap_.size(); }
  void Clear();

 private:
  struct Timer {
    double due;
    uint64_t sequence;
    int64_t frame;
    Callback callback;
    TokenHandle guard;
  };
  struct Later {
    bool operator()(const Timer& a, const Timer& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  std::priority_queue<Timer, std::vector<Timer>, Later> heap_;
  uint64_t nextSequence_ = 0;
  double now_ = 0;
  int64_t frame_ = 0;
};

}  // namespace engine
