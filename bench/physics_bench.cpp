// One physics step with trigger calls: moving trigger spheres on kinematic bodies among 2,000 static
// colliders (spheres and boxes, a third of them triggers) on a 100 m x 100 m level. PhysicsStepWalkingCrowd
// is shaped like a crowded level instead: the colliders without a body walk (as enemies moved by the
// navigation do, a few centimetres a step) and only a few trigger spheres on kinematic bodies look for them.
//
//   ./build/bench/physics_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

constexpr int kStaticColliders = 2000;
constexpr float kLevelHalfSize = 50;
constexpr float kOrbitRadius = 5;
constexpr float kOrbitSpeed = 1;  // rad/s: 5 m/s along the orbit
constexpr float kWalkRadius = 3;
constexpr float kWalkSpeed = 0.5f;  // rad/s: 1.5 m/s, a walk

// Counts the trigger calls its object receives, as a game script would react to them.
class ContactCounter : public Component {
 public:
  static inline int64_t calls = 0;

 protected:
  void OnTriggerEnter(Collider&) override { ++calls; }
  void OnTriggerExit(Collider&) override { ++calls; }
};

struct Mover {
  Transform* transform;
  Vec3 home;
  float phase;
};

class Level {
 public:
  explicit Level(int movers, bool staticsWalk = false) : staticsWalk_(staticsWalk) {
    World& world = test_.world();
    std::mt19937 random(42);
    std::uniform_real_distribution<float> place(-kLevelHalfSize, kLevelHalfSize);
    std::uniform_real_distribution<float> size(0.5f, 1.5f);
    std::uniform_real_distribution<float> turn(0, 360);

    for (int i = 0; i < kStaticColliders; ++i) {
      GameObject& object = world.CreateObject("Static");
      Vec3 home(place(random), 0.5f, place(random));
      object.transform().SetPosition(home);
      if (staticsWalk_) walkers_.push_back({&object.transform(), home, turn(random)});
      object.AddComponent<ContactCounter>();
      Collider* collider = nullptr;
      if (i % 3 == 0) {
        object.transform().SetEulerAngles({0, turn(random), 0});
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize({2 * size(random), 1, 2 * size(random)});
        collider = &box;
      } else {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(size(random));
        collider = &sphere;
      }
      collider->SetIsTrigger(i % 3 == 1);
    }
    for (int i = 0; i < movers; ++i) {
      GameObject& object = world.CreateObject("Mover");
      object.AddComponent<Rigidbody>().SetIsKinematic(true);
      auto& sphere = object.AddComponent<SphereCollider>();
      sphere.SetRadius(0.5f);
      sphere.SetIsTrigger(true);
      object.AddComponent<ContactCounter>();
      movers_.push_back({&object.transform(), Vec3(place(random), 0.5f, place(random)), turn(random)});
    }
    physics_ = &world.System<PhysicsWorld>();
  }

  void MoveMovers() {
    time_ += 0.02f;
    for (const Mover& mover : movers_) {
      float angle = mover.phase + kOrbitSpeed * time_;
      mover.transform->SetPosition(mover.home + kOrbitRadius * Vec3(std::cos(angle), 0, std::sin(angle)));
    }
    for (const Mover& walker : walkers_) {
      float angle = walker.phase + kWalkSpeed * time_;
      walker.transform->SetPosition(walker.home + kWalkRadius * Vec3(std::cos(angle), 0, std::sin(angle)));
    }
  }

  PhysicsWorld& physics() { return *physics_; }

 private:
  testing::TestWorld test_;
  PhysicsWorld* physics_ = nullptr;
  std::vector<Mover> movers_;
  std::vector<Mover> walkers_;
  bool staticsWalk_;
  float time_ = 0;
};

void Step(benchmark::State& state, Level& level) {
  for (int i = 0; i < 10; ++i) {  // settle the contact set first
    level.MoveMovers();
    level.physics().FixedStep();
  }
  ContactCounter::calls = 0;
  size_t contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    level.MoveMovers();
    state.ResumeTiming();
    level.physics().FixedStep();
    contacts += level.physics().contactCount();
  }
  auto steps = static_cast<double>(state.iterations());
  state.counters["calls/step"] = static_cast<double>(ContactCounter::calls) / steps;
  state.counters["contacts"] = static_cast<double>(contacts) / steps;
}

void PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  Step(state, level);
}

void PhysicsStepWalkingCrowd(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), true);
  Step(state, level);
}

auto Least(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

// With --benchmark_repetitions=N the least time is reported too: on a shared machine it is the steadiest.
BENCHMARK(PhysicsStep)
    ->Arg(0)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Least);
BENCHMARK(PhysicsStepWalkingCrowd)->Arg(15)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
