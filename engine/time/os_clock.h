// Real wall-clock time from the operating system's monotonic clock.
#pragma once

#include <chrono>

#include "engine/time/clock.h"

namespace engine {

class OsClock final : public Clock {
 public:
  OsClock() : origin_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
  }

 private:
  std::chrono::steady_clock::time_point origin_;
};

}  // namespace engine
