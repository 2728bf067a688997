// Costs of the engine core: frame dispatch, event raising and the preference store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/events/event.h"
#include "engine/prefs/prefs_store.h"
#include "engine/testing/test_world.h"

namespace {

using engine::testing::TestWorld;

class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

// One whole frame of a world whose only work is N components with a trivial Update.
void BM_FrameDispatch(benchmark::State& state) {
  TestWorld test;
  auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    test.world().CreateObject("T").AddComponent<Ticker>();
  // One frame runs untimed, so work that only a first frame does stays out of the figures.
  test.Step();
  for (auto _ : state)
    test.Step();
  // The rate is count times iterations over CPU seconds, and kInvert turns it over into seconds
  // per component: a 50 µs frame with 10,000 components gives 5e-9, which is 5 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The handlers are added before the loop, so only Raise is timed; with the argument 10, each pass
// adds 10 to sum.
void BM_EventRaise(benchmark::State& state) {
  engine::Event<int> event;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i)
    event.Add([&sum](int v) { sum += v; });
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EventRaise)->Arg(10);

std::filesystem::path BenchDir() {
  auto dir = std::filesystem::temp_directory_path() / ("vellix-bench-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left; a missing directory is no
  // error.
  std::filesystem::remove_all(dir);
  return dir;
}

void BM_PrefsRead(benchmark::State& state) {
  engine::PrefsStore store;
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    keys.push_back("Key" + std::to_string(i) + "Amount");
    store.SetInt(keys.back(), i);
  }
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[next]));
    // Takes the 200 keys in turn and wraps from 199 to 0, so the reads do not keep hitting one
    // entry.
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_PrefsRead);

// The end-of-frame commit of a frame that changed 100 keys, to a database file on disk.
void BM_PrefsCommit100Keys(benchmark::State& state) {
  auto dir = BenchDir();
  {
    // The store lives in an inner block, so it goes out of scope before remove_all deletes its
    // directory.
    auto store = engine::PrefsStore::Open(dir);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
      keys.push_back("Key" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // A number no earlier round wrote makes all 100 values change before every commit.
      ++round;
      for (const auto& key : keys)
        store->SetInt(key, round);
      state.ResumeTiming();
      store->CommitFrame();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsCommit100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
