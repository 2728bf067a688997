/*
 * Keeps timers in a heap ordered by due time and runs those that have come due, against the clock
 * reading and frame number last given to BeginFrame.
 */
#include "engine/time/timer_queue.h"

#include <exception>

#include "engine/log/log.h"

namespace engine {

void TimerQueue::After(double delaySeconds, Callback callback, TokenHandle guard) {
  double delay = delaySeconds > 0 ? delaySeconds : 0;
  heap_.push(Timer{now_ + delay, nextSequence_++, frame_, std::move(callback), std::move(guard)});
}

void TimerQueue::RunDue() {
  while (!heap_.empty()) {
    const Timer& top = heap_.top();
    // A timer added this frame is due at now_ or later with a higher sequence, so stopping at it
    // strands no older due timer.
    if (top.due > now_ || top.frame >= frame_) break;
    // Copied and popped before the call, because a callback may add timers and so invalidate the
    // reference into the heap.
    Timer timer = top;
    heap_.pop();
    if (!timer.guard.empty() && !timer.guard.alive()) continue;
    try {
      if (!timer.callback) throw std::bad_function_call();
      timer.callback();
    } catch (const std::exception& e) {
      Log::Exception(std::string("timer callback failed: ") + e.what());
    } catch (...) {
      Log::Exception("timer callback failed with an unknown exception");
    }
  }
}

void TimerQueue::Clear() {
  heap_ = {};
}

}  // namespace engine
