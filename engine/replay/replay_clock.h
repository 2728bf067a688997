// ReplayClock: gives back recorded clock readings one after another (see RecordingClock); the replay moves
// it to each frame's first reading. Asked more often than the recording was, it repeats the last reading
// and counts the extra reads: the replay has left the recorded game.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/time/clock.h"

namespace engine {

class ReplayClock final : public Clock {
 public:
  explicit ReplayClock(std::vector<double> reads) : reads_(std::move(reads)) {}

  double Now() const override {
    if (next_ < reads_.size()) return reads_[next_++];
    ++extraReads_;
    return reads_.empty() ? 0 : reads_.back();
  }
  size_t readsLeft() const { return reads_.size() - next_; }
  /// Goes on from reading `index` (a frame's first): readings the front end took between frames are skipped.
  void JumpTo(size_t index) { next_ = std::min(index, reads_.size()); }
  size_t extraReads() const { return extraReads_; }

 private:
  std::vector<double> reads_;
  mutable size_t next_ = 0;
  mutable size_t extraReads_ = 0;
};

}  // namespace engine
