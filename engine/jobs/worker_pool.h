// A few threads, started once and kept, that run the parts of one batch of work side by side while the
// calling thread helps; the call returns when every part is done. The engine's systems hand it work
// that touches no game state (the navigation crowd's regions), so nothing the game sees leaves the
// main thread.
//
// Usage:
//   WorkerPool pool(4);                              // the caller plus 3 helper threads
//   pool.Run(regions, [&](int i) { Update(i); });    // parts 0 .. regions-1, in any order
//
// Limitations: one batch at a time, from one thread; parts must not throw and must not call Run.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  /// `threads` counts the calling thread: 1 runs everything on the caller. [Limit: >= 1]
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(helpers_.size()) + 1; }
  /// Runs part(0) .. part(parts - 1), each once, and returns when all are done.
  void Run(int parts, const std::function<void(int)>& part);

 private:
  void Help();
  /// Takes parts of batch number `batch` until none are left.
  void Work(unsigned batch, const std::function<void(int)>& part);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int)>* part_ = nullptr;
  int parts_ = 0;
  int next_ = 0;
  int unfinished_ = 0;
  unsigned batch_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace engine
