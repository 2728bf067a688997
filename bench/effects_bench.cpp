// Frame cost of the effects the game runs every frame: particle systems (blood, flashes, the tornado) and
// the creature's tentacle chains.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/effects/tail_chain.h"
#include "engine/testing/test_world.h"

namespace {

using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::TailChain;
using engine::Transform;
using engine::Vec3;
using engine::testing::TestWorld;

// A frame of an empty world: the base the other figures include.
void BM_EmptyFrame(benchmark::State& state) {
  TestWorld test;
  for (auto _ : state)
    test.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// `systems` looping effects, each keeping about `particles` alive (rate x lifetime), one frame per iteration.
void BM_ParticleFrame(benchmark::State& state) {
  auto systems = static_cast<int>(state.range(0));
  auto particles = static_cast<float>(state.range(1));
  TestWorld test;
  for (int i = 0; i < systems; ++i) {
    ParticleSettings settings;
    settings.lifetime = 1;
    settings.emissionRate = particles;
    settings.gravity = 9.81f;
    settings.shapeRadius = 0.5f;
    settings.maxParticles = static_cast<int>(particles) * 2;
    test.world().CreateObject("Effect" + std::to_string(i)).AddComponent<ParticleSystem>(settings);
  }
  test.StepSeconds(1.5);  // warm up to the steady particle count
  for (auto _ : state)
    test.Step();
  state.SetItemsProcessed(state.iterations() * systems * state.range(1));
}
BENCHMARK(BM_ParticleFrame)->Args({10, 100})->Args({20, 500})->Unit(benchmark::kMicrosecond);

// `tentacles` chains of `bones` bones reaching for targets that circle them, one frame per iteration.
void BM_TailChainFrame(benchmark::State& state) {
  auto tentacles = static_cast<int>(state.range(0));
  auto bones = static_cast<int>(state.range(1));
  TestWorld test;
  std::vector<Transform*> targets;
  for (int t = 0; t < tentacles; ++t) {
    auto& tentacle = test.world().CreateObject("Tentacle" + std::to_string(t));
    tentacle.transform().SetPosition({static_cast<float>(t) * 2, 0, 0});
    Transform* parent = &tentacle.transform();
    for (int b = 0; b < bones; ++b) {
      auto& bone = test.world().CreateObject("Bone", parent);
      if (b > 0) bone.transform().SetLocalPosition({0, 0.5f, 0});
      parent = &bone.transform();
    }
    Transform& target = test.world().CreateObject("Target").transform();
    auto& tail = tentacle.AddComponent<TailChain>();
    tail.SetChain(&tentacle.transform().GetChild(0));
    tail.SetTarget(&target);
    tail.SetBlend(0.3f);
    targets.push_back(&target);
  }
  float angle = 0;
  for (auto _ : state) {
    angle += 0.05f;
    for (size_t t = 0; t < targets.size(); ++t) {
      targets[t]->SetPosition(
          {static_cast<float>(t) * 2 + std::cos(angle) * 1.5f, 2, std::sin(angle) * 1.5f});
    }
    test.Step();
  }
  state.SetItemsProcessed(state.iterations() * tentacles);
}
BENCHMARK(BM_TailChainFrame)->Args({8, 8})->Args({16, 12})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
