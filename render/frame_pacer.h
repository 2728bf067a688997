// FramePacer: holds each frame to 1 / rate seconds of wall time (vsync is off), sleeping most of the
// wait and spinning the last fraction of a millisecond. A frame that overruns starts a new schedule
// instead of rushing to catch up.
#pragma once

#include <chrono>

namespace render {

class FramePacer {
 public:
  /// Waits until the next frame is due at `rate` frames per second ([Limit: > 0]; others do not wait).
  void Wait(int rate);

 private:
  std::chrono::steady_clock::time_point next_{};
  bool started_ = false;
};

}  // namespace render
