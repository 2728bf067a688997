// Cost of the tween system: a frame's pass over many running tweens, and making a tween.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<Transform*> MakeTransforms(World& world, int count) {
  std::vector<Transform*> transforms;
  transforms.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    transforms.push_back(&world.CreateObject("T" + std::to_string(i)).transform());
  return transforms;
}

// A third each of world moves, rotations and scales, each on its own transform, looping back and forth.
void StartMixedTweens(const std::vector<Transform*>& transforms) {
  for (size_t i = 0; i < transforms.size(); ++i) {
    Transform& t = *transforms[i];
    auto f = static_cast<float>(i);
    switch (i % 3) {
      case 0:
        Tweens::Move(t, {f, 1, -f}, 2).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::Rotate(t, math::FromEuler({0, f, 30}), 2).SetLoops(-1, LoopType::Yoyo);
        break;
      default:
        Tweens::Scale(t, Vec3(2, 1, 0.5f), 2).SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
}

void BM_TweenPass(benchmark::State& state) {
  testing::TestWorld test;
  auto transforms = MakeTransforms(test.world(), static_cast<int>(state.range(0)));
  StartMixedTweens(transforms);
  TweenSystem& system = Tweens::System();
  system.Advance(kFrame, kFrame);  // first update: start values
  for (auto _ : state)
    system.Advance(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same, as a whole world frame (the tween pass plus the frame loop around it).
void BM_FrameWithTweens(benchmark::State& state) {
  testing::TestWorld test;
  auto transforms = MakeTransforms(test.world(), static_cast<int>(state.range(0)));
  StartMixedTweens(transforms);
  test.Step();
  for (auto _ : state)
    test.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making a tween (handle included) with a fluent setting; removal is left out of the timing.
void BM_CreateTween(benchmark::State& state) {
  constexpr int kBatch = 1000;
  testing::TestWorld test;
  auto transforms = MakeTransforms(test.world(), kBatch);
  TweenSystem& system = Tweens::System();
  for (auto _ : state) {
    for (Transform* t : transforms) {
      benchmark::DoNotOptimize(Tweens::LocalMove(*t, Vec3(1), 0.3f).SetEase(Ease::Linear));
    }
    state.PauseTiming();
    system.KillAll();
    system.Advance(0, 0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_CreateTween)->Unit(benchmark::kMicrosecond);

// Soldiers turning to their target: every frame each starts a new 0.3 s rotation, so about 18 overlap.
void BM_RotationPerFrameChurn(benchmark::State& state) {
  testing::TestWorld test;
  auto transforms = MakeTransforms(test.world(), static_cast<int>(state.range(0)));
  TweenSystem& system = Tweens::System();
  Quat facing = math::FromEuler({0, 120, 0});
  auto frame = [&] {
    for (Transform* t : transforms)
      Tweens::Rotate(*t, facing, 0.3f);
    system.Advance(kFrame, kFrame);
  };
  for (int i = 0; i < 20; ++i)
    frame();  // reach the steady state
  for (auto _ : state)
    frame();
  state.counters["running"] = static_cast<double>(system.runningCount());
}
BENCHMARK(BM_RotationPerFrameChurn)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
