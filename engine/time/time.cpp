/*
 * Measures real time against the recorded start, falling back to the stored frame reading without
 * a clock.
 */
#include "engine/time/time.h"

#include "engine/time/clock.h"

namespace engine {

double Time::realtimeSinceStartup() const {
  return clock_ ? clock_->Now() - startRealTime_ : unscaledTime_;
}

}  // namespace engine
