// A clock that moves only when told to: the headless frame loop advances it by one frame time per frame.
#pragma once

#include "engine/time/clock.h"

namespace engine {

class VirtualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  /// Moves time forward; negative steps are ignored.
  void Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
  }

 private:
  double now_ = 0;
};

}  // namespace engine
