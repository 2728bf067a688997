// The source of real time for a world. Windows run on the OS clock; headless runs and tests on a
// virtual clock that the frame loop advances, so every run is reproducible.
#pragma once

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since an arbitrary fixed origin; never decreases.
  virtual double Now() const = 0;
};

}  // namespace engine
