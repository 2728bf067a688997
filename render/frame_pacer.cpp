/*
 * Paces a loop against a running deadline: Wait sleeps until just short of it, then yields until
 * it has passed.
 */
#include "render/frame_pacer.h"

#include <thread>

namespace render {

void FramePacer::Wait(int rate) {
  using Clock = std::chrono::steady_clock;
  if (rate <= 0) return;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const auto now = Clock::now();
  if (!started_ || now > next_ + period) {
    started_ = true;
    next_ = now + period;
    return;
  }
  const auto spinMargin = std::chrono::microseconds(800);
  if (next_ - now > spinMargin) std::this_thread::sleep_for(next_ - now - spinMargin);
  while (Clock::now() < next_)
    std::this_thread::yield();
  // Advances from the deadline, not from the current time, so small late wake-ups do not add up.
  next_ += period;
}

}  // namespace render
