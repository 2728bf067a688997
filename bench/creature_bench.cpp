// Frame cost of the player's creature: six active tentacles among 300 grabbable targets that walk to and
// fro across the creature's surroundings and keep passing through its reach, so tentacles reach, pull, eat
// and cool down all the time. The creature's share is the frame with it minus the same frame without it (the
// targets, their movement, their physics bodies and the level services are in both).
//
//   ./build/bench/creature_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/testing/test_world.h"
#include "game/creature/tentacle_target.h"
#include "game/creature/tentacles_manager.h"
#include "game/framework/observer.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/grabbable_target_template.h"
#include "game/scenes/level_services.h"

namespace {

using engine::Vec3;
using game::TentacleTarget;

constexpr int kTargets = 300;

// Walks its target back and forth along a line that passes `miss` units from the creature, until a
// tentacle takes it.
class Crosser : public engine::Component {
 public:
  Vec3 closest{0};  // the line's nearest point to the creature
  Vec3 along{1, 0, 0};
  float phase = 0;
  float rate = 0.2f;  // radians per second: 14 x rate is the walking speed at the middle

 protected:
  void Start() override { target_ = GetComponent<TentacleTarget>(); }
  void Update() override {
    if (target_ && target_->Grabbed()) return;
    phase += rate * world().time().deltaTime();
    transform().SetPosition(closest + along * (14.0f * std::sin(phase)));
  }

 private:
  TentacleTarget* target_ = nullptr;  // on the same object: lives as long as this component
};

// Replaces eaten targets by fresh ones on the far side, so the crowd stays at kTargets.
class Crowd : public engine::Component {
 public:
  engine::Template source = game::GrabbableTargetTemplate::Make();
  std::vector<engine::Ref<engine::GameObject>> members;

  /// The first crowd walks lines from straight through the creature to well outside its reach; each
  /// replacement walks in from afar on a line through the reach, so eating goes on at a steady rate.
  void Spawn(bool replacement) {
    engine::Random& random = world().random();
    auto& target = game::GrabbableTargetTemplate::Spawn(source, Vec3(100, 0, 100));
    auto& crosser = target.gameObject().AddComponent<Crosser>();
    float heading = random.Range(0.0f, 6.283f);
    Vec3 side(std::cos(heading), 0, std::sin(heading));
    crosser.closest = side * random.Range(0.0f, replacement ? 3.0f : 12.0f);
    crosser.along = Vec3(-side.z, 0, side.x);
    crosser.phase = replacement ? 1.571f : random.Range(0.0f, 6.283f);
    crosser.rate = random.Range(0.1f, 0.3f);
    members.emplace_back(target.gameObject());
  }

 protected:
  void Update() override {
    for (auto& member : members) {
      if (member && member->activeSelf()) continue;
      if (member) world().Destroy(*member);
      member.Reset();
    }
    bool replacing = !members.empty();
    std::erase_if(members, [](const engine::Ref<engine::GameObject>& m) { return !m; });
    while (members.size() < kTargets)
      Spawn(replacing);
  }
};

void BuildServices(engine::World& world) {
  game::LevelServicesOptions options;
  options.enemyCountToWin = 1 << 30;
  game::LevelServices::Build(world, options);
  world.CreateObject("Crowd").AddComponent<Crowd>();
}

// A level with the crowd, with or without the creature (six tentacles active), past its first three seconds.
struct CrowdScene {
  game::CreatureRig rig;
  engine::testing::TestWorld test;

  explicit CrowdScene(bool withCreature)
      : test([this, withCreature](engine::World& world) {
          BuildServices(world);
          if (withCreature) rig = game::CreatureRig::Build(world);
        }) {
    test.Step();
    if (withCreature) {
      for (int i = 0; i < 4; ++i)
        rig.tentacles->AddTentacle();
    }
    game::Observer::Instance().OnStartGame.Raise();
    test.StepSeconds(3);  // past the rush of targets standing in reach at the start
  }
  int Eaten() {
    test.Step();  // makes this world the current one for the hub's lookup
    return game::Observer::Instance().EatenCount();
  }
};

void CountEats(benchmark::State& state, CrowdScene& scene, int eatenBefore, int frames) {
  double seconds = static_cast<double>(frames) * scene.test.frameTime();
  state.counters["eaten_per_second"] = benchmark::Counter((scene.Eaten() - eatenBefore) / seconds);
}

// One frame per iteration of each level on its own.
void BM_CrowdFrameWithCreature(benchmark::State& state) {
  CrowdScene scene(true);
  int eatenBefore = scene.Eaten();
  for (auto _ : state)
    scene.test.Step();
  CountEats(state, scene, eatenBefore, static_cast<int>(state.iterations()));
}
BENCHMARK(BM_CrowdFrameWithCreature)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CrowdFrameWithoutCreature(benchmark::State& state) {
  CrowdScene scene(false);
  for (auto _ : state)
    scene.test.Step();
}
BENCHMARK(BM_CrowdFrameWithoutCreature)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The creature's share, robust to a machine whose load drifts: the two levels run side by side in
// alternating blocks of frames, each block timed on its own. Counters: microseconds per frame with and
// without the creature, and their difference.
void BM_CreatureShareOfAFrame(benchmark::State& state) {
  constexpr int kBlock = 120;
  CrowdScene with(true);
  CrowdScene without(false);
  int eatenBefore = with.Eaten();
  double withSeconds = 0;
  double withoutSeconds = 0;
  auto timeBlock = [](CrowdScene& scene) {
    auto start = std::chrono::steady_clock::now();
    scene.test.Step(kBlock);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    withSeconds += timeBlock(with);
    withoutSeconds += timeBlock(without);
  }
  double frames = static_cast<double>(state.iterations()) * kBlock;
  state.counters["with_us"] = benchmark::Counter(withSeconds / frames * 1e6);
  state.counters["without_us"] = benchmark::Counter(withoutSeconds / frames * 1e6);
  state.counters["creature_us"] = benchmark::Counter((withSeconds - withoutSeconds) / frames * 1e6);
  CountEats(state, with, eatenBefore, static_cast<int>(frames));
}
BENCHMARK(BM_CreatureShareOfAFrame)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace

BENCHMARK_MAIN();
