// RecordingClock: a clock that passes another clock's time on and keeps every reading it gave, in order, so
// that a replay can give the world the very same readings (ReplayClock). The world reads its clock when it
// is made, at the start of every frame and whenever game code asks for the real time.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/time/clock.h"

namespace engine {

class RecordingClock final : public Clock {
 public:
  explicit RecordingClock(std::unique_ptr<Clock> source) : source_(std::move(source)) {}

  double Now() const override {
    double now = source_->Now();
    reads_.push_back(now);
    return now;
  }
  /// The readings since the last call, oldest first.
  std::vector<double> TakeReads() { return std::exchange(reads_, {}); }
  Clock& source() const { return *source_; }

 private:
  std::unique_ptr<Clock> source_;
  mutable std::vector<double> reads_;
};

}  // namespace engine
