/*
 * Runs one batch of numbered parts on the caller and the helper threads. Run publishes the batch
 * under mutex_, wakes the helpers and takes parts itself; each thread claims an index under the
 * lock but runs it unlocked. Run returns once unfinished_ is zero, so the borrowed callable
 * outlives its last call.
 */
#include "engine/jobs/worker_pool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int threads) {
  // Starts at 1 because the caller counts: 4 gives 3 helpers, 1 or less gives none.
  for (int i = 1; i < std::max(threads, 1); ++i)
    helpers_.emplace_back([this] { Help(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_)
    helper.join();
}

void WorkerPool::Run(int parts, const std::function<void(int)>& part) {
  if (parts <= 0) return;
  if (helpers_.empty() || parts == 1) {
    for (int i = 0; i < parts; ++i)
      part(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    part_ = &part;
    parts_ = parts;
    next_ = 0;
    unfinished_ = parts;
    ++batch_;
  }
  wake_.notify_all();
  Work(batch_, part);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return unfinished_ == 0; });
  part_ = nullptr;
}

void WorkerPool::Help() {
  unsigned seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (batch_ != seen && next_ < parts_); });
    if (stopping_) return;
    seen = batch_;
    // An unclaimed part means Run is still waiting, so part_ is not null here.
    const std::function<void(int)>& part = *part_;
    lock.unlock();
    Work(seen, part);
    lock.lock();
  }
}

void WorkerPool::Work(unsigned batch, const std::function<void(int)>& part) {
  for (;;) {
    int index;
    {
      std::lock_guard lock(mutex_);
      // A helper late for its batch must not take parts of the next one with the old work.
      if (batch_ != batch || next_ >= parts_) return;
      index = next_++;
    }
    part(index);
    std::lock_guard lock(mutex_);
    if (--unfinished_ == 0) finished_.notify_one();
  }
}

}  // namespace engine
