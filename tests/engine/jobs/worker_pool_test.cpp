/*
 * Checks that Run calls its function exactly once for each part index and has finished them all
 * when it returns, and that the parts are spread over several threads with the caller among them.
 */
#include "engine/jobs/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(WorkerPool, RunsEveryPartOnceBatchAfterBatchWhateverTheThreadCount) {
  for (int threads : {1, 2, 4}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (int parts : {0, 1, 3, 7, 32}) {
      for (int batch = 0; batch < 50; ++batch) {
        // New counters for each batch, read straight after Run, would expose a part still running
        // or left over; zero parts must simply return.
        std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
        pool.Run(parts, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
        for (int i = 0; i < parts; ++i)
          ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << threads << " threads, part " << i;
      }
    }
  }
}

TEST(WorkerPool, PartsRunOnSeveralThreadsAndTheCallerTakesPart) {
  WorkerPool pool(4);
  std::mutex mutex;
  std::set<std::thread::id> seen;
  std::atomic<int> waiting{0};
  // Each part waits until four are running at once, which only several threads can do.
  pool.Run(4, [&](int) {
    ++waiting;
    // The count never falls, so the fourth arrival releases all four.
    while (waiting.load() < 4)
      std::this_thread::yield();
    std::lock_guard lock(mutex);
    seen.insert(std::this_thread::get_id());
  });
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.count(std::this_thread::get_id()), 1u);
}

}  // namespace
}  // namespace engine
