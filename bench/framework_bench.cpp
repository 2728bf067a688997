// Costs of the framework's per-call paths: singleton access, the hub's eat event, UpdateManager and
// Entity dispatch inside a whole frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/test_world.h"
#include "game/framework/entity.h"
#include "game/framework/observer.h"
#include "game/framework/update_manager.h"

namespace {

using engine::World;
using engine::testing::TestWorld;

class Filler : public engine::Component {};

// A scene of `objects` plain objects with the hub last, so a lookup walks them all.
void BuildCrowdedScene(World& world, int objects) {
  for (int i = 0; i < objects; ++i)
    world.CreateObject("Filler").AddComponent<Filler>();
  world.CreateObject("Observer").AddComponent<game::Observer>();
}

void BM_SingletonInstanceStored(benchmark::State& state) {
  TestWorld test([](World& world) { BuildCrowdedScene(world, 1000); });
  // One access before the loop keeps any work that only a first access does out of the timing.
  game::Observer::Instance();
  for (auto _ : state)
    benchmark::DoNotOptimize(&game::Observer::Instance());
}
BENCHMARK(BM_SingletonInstanceStored);

void BM_SingletonFindInstance(benchmark::State& state) {
  TestWorld test([&](World& world) { BuildCrowdedScene(world, static_cast<int>(state.range(0))); });
  for (auto _ : state)
    benchmark::DoNotOptimize(&game::Observer::FindInstance());
}
// The hub sits behind 100 or 1,000 fillers, so the two results show how the search grows with the
// scene.
BENCHMARK(BM_SingletonFindInstance)->Arg(100)->Arg(1000);

void BM_ObserverOnEat(benchmark::State& state) {
  TestWorld test([](World& world) { BuildCrowdedScene(world, 0); });
  test.Step();  // the hub's counting callback joins in Start
  game::Observer& hub = game::Observer::Instance();
  int listeners = 0;
  for (int64_t i = 0; i < state.range(0); ++i)
    hub.OnEat.Add([&listeners] { ++listeners; });
  for (auto _ : state)
    hub.OnEat.Raise();
  benchmark::DoNotOptimize(listeners);
}
// Argument 0 leaves just the hub's own callback as the baseline; the gap to 10 is the price of ten
// more listeners.
BENCHMARK(BM_ObserverOnEat)->Arg(0)->Arg(10);

void BM_FrameWithUpdateManagerCallbacks(benchmark::State& state) {
  TestWorld test([](World& world) { world.CreateObject("Updates").AddComponent<game::UpdateManager>(); });
  int calls = 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    game::UpdateManager::Instance().StartUpdate(game::UpdateCallback([&calls] { ++calls; }));
  }
  for (auto _ : state)
    test.Step();
  benchmark::DoNotOptimize(calls);
}
// The 0 case is a frame with the manager alone; subtract it from the 1,000 case and divide by
// 1,000 for the cost per callback.
BENCHMARK(BM_FrameWithUpdateManagerCallbacks)->Arg(0)->Arg(1000);

class CountingPart : public game::EntityComponent {
 public:
  // Overrides the entity hook rather than the engine's Update, so the calls measured here come
  // through Entity.
  void OnEntityUpdate() override { ++updates; }
  int updates = 0;
};

void BM_FrameWithEntityParts(benchmark::State& state) {
  TestWorld test([&](World& world) {
    auto& object = world.CreateObject("Entity");
    for (int64_t i = 0; i < state.range(0); ++i)
      object.AddComponent<CountingPart>();
    // The Entity goes on last, when all its parts are already on the object.
    object.AddComponent<game::Entity>();
  });
  for (auto _ : state)
    test.Step();
}
// The 0 case is the frame with a lone Entity; if 64 parts take 3.2 µs longer, one part costs 50
// ns.
BENCHMARK(BM_FrameWithEntityParts)->Arg(0)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
