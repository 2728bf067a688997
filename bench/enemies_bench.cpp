// Frame cost of a level full of enemies: civilians, soldiers, heavy soldiers, melee fighters, cars and
// helicopters (with the paratroopers they drop) kept at a given count by the level's own spawners, about
// 50 bullets in flight, and the creature driving in a wide circle and eating whatever its tentacles reach.
// The whole World::RunFrame is measured (game logic, navigation, physics, tweens, effects) beside the time
// spent inside Detour's crowd update for the same agents in the same frames.
//
//   ./build/bench/enemies_bench      (three runs of each size; the medians are the figures to read)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/random/random.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "game/creature/health.h"
#include "game/creature/tentacles_manager.h"
#include "game/enemies/bullet.h"
#include "game/enemies/enemy.h"
#include "game/enemies/helicopter_detector.h"
#include "game/framework/observer.h"
#include "game/scenes/enemy_arena.h"
#include "game/scenes/enemy_templates.h"
#include "game/shared/object_pooler.h"
#include "game/spawning/enemy_spawner.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A floor, not a cap: BulletStream adds bullets up to this number but removes none when the
// enemies fire more.
constexpr int kBulletsInFlight = 50;
constexpr int kEnemiesPerSpawner = 50;

// One sort of enemy and its part of the requested total. The shares in Kinds add up to 0.95, so a
// level asked for 1000 aims at 950 from its spawners; paratroopers come on top, as their template
// goes only into the helicopter's and gets no spawner.
struct Kind {
  engine::Template source;
  double share;
};

std::vector<Kind> Kinds() {
  game::HelicopterSettings helicopter;
  helicopter.spawnPeriod = 8;
  return {
      {game::EnemyTemplates::Civilian({}), 0.20},
      {game::EnemyTemplates::Soldier({}), 0.30},
      {game::EnemyTemplates::HeavySoldier(game::HeavySoldierSettings()), 0.10},
      {game::EnemyTemplates::Melee({}), 0.20},
      {game::EnemyTemplates::Car({}), 0.10},
      {game::EnemyTemplates::Helicopter(helicopter,
                                        game::EnemyTemplates::Paratrooper(game::ParatrooperSettings())),
       0.05},
  };
}

// Tops the bullets in flight (the enemies' own included) up to kBulletsInFlight, crossing the creature's
// surroundings: some hit, some fly past.
class BulletStream : public engine::Component {
 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> pooler;

 protected:
  // Counts the active children of the pool, since inactive ones are not in flight, and spawns the
  // shortfall: with 42 flying, eight are added. Without a pool object the count stays 0.
  void Update() override {
    engine::Transform* pool = pooler ? pooler->Find("BulletPool") : nullptr;
    int flying = 0;
    if (pool)
      for (engine::Transform* bullet : pool->children())
        flying += bullet->gameObject().activeSelf() ? 1 : 0;
    engine::Random& random = world().random();
    for (; flying < kBulletsInFlight && player; ++flying) {
      float heading = random.Range(0.0f, 6.283f);
      // Starts 12 units out at height 1. The aim point lies at most 3 off on x and on z, about
      // 4.24 from the centre, so the two stay at least about 7.76 apart and the direction cannot
      // be zero.
      Vec3 from = player->position() + Vec3(std::cos(heading), 0, std::sin(heading)) * 12.0f + Vec3(0, 1, 0);
      Vec3 aim = player->position() + Vec3(random.Range(-3.0f, 3.0f), 1, random.Range(-3.0f, 3.0f));
      engine::GameObject* made =
          game::ObjectPooler::Instance().SpawnObject("Bullet", from, engine::math::Identity());
      // An empty answer from the pooler ends the topping up for this frame; the next Update counts
      // afresh and tries again.
      if (!made) return;
      made->GetComponent<game::Bullet>()->Init(10, engine::math::NormalizedOrZero(aim - from),
                                               game::EnemyType::Shooting);
    }
  }
};

// Steers the creature in a wide circle and taps through every helicopter encounter.
class Pilot : public engine::Component {
 public:
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<game::HelicopterDetector> detector;
  engine::Ref<engine::Button> tapButton;

 protected:
  // Turning the stick by 0.5 radians per second at constant length bends the path into a circle,
  // one lap in about 12.6 s. The tap is repeated on every frame of an encounter.
  void Update() override {
    angle_ += 0.5f * world().time().deltaTime();
    if (joystick) joystick->SetDirectionOverride(Vec2(std::cos(angle_), std::sin(angle_)));
    if (detector && detector->InEncounter() && tapButton) tapButton->Click();
  }

 private:
  float angle_ = 0;
};

// Builds the level and warms it up in the constructor. The order of the fields matters: arena and
// spawners are declared before test, so they are already constructed when the builder handed to
// test fills them in.
struct EnemyLevel {
  game::EnemyArena arena;
  std::vector<game::EnemySpawner*> spawners;
  engine::testing::TestWorld test;

  explicit EnemyLevel(int enemies)
      : test([this, enemies](engine::World& world) {
          game::ArenaSettings settings;
          settings.groundSize = {160, 0, 160};
          settings.creature.health = 1 << 30;
          std::vector<Kind> kinds = Kinds();
          // Spawners ask for enemies by template name, so each kind has to be in the pool list
          // before the arena is built.
          for (const Kind& kind : kinds)
            settings.pooled.push_back(kind.source);
          arena = game::EnemyArena::Build(world, settings);
          // Several spawners share a kind's count, so short-lived civilians are replaced fast enough.
          for (const Kind& kind : kinds) {
            // At 200 enemies soldiers get 60; the minimum of 1 keeps a rare kind present in a
            // small level, where 5 x 0.05 would round to 0.
            int count = std::max(1, static_cast<int>(std::lround(enemies * kind.share)));
            // Rounds up, so 60 soldiers take (60 + 49) / 50 = 2 spawners.
            int spawnerCount = (count + kEnemiesPerSpawner - 1) / kEnemiesPerSpawner;
            for (int i = 0; i < spawnerCount; ++i) {
              auto& spawner =
                  world.CreateObject("Spawner" + kind.source.name()).AddComponent<game::EnemySpawner>();
              spawner.enemyPoolTag = kind.source.name();
              // The first spawners take the remainder: 101 over 3 gives 34, 34 and 33, which adds
              // up to the count again.
              spawner.maxEnemyCount = count / spawnerCount + (i < count % spawnerCount ? 1 : 0);
              spawner.spawnDistanceX = 10;
              spawner.spawnDistanceZ = 16;
              spawner.randomOffset = 2;
              spawner.spawnPeriod = 0.02f;
              spawner.minPeriod = 0.02f;
              spawner.decreaseStep = 0;
              spawners.push_back(&spawner);
            }
          }
          auto& stream = world.CreateObject("BulletStream").AddComponent<BulletStream>();
          stream.player = arena.rig.root->transform();
          stream.pooler = arena.services.pooler->transform();
          auto& pilot = world.CreateObject("Pilot").AddComponent<Pilot>();
          pilot.joystick = arena.rig.joystick;
          pilot.detector = arena.detector;
          pilot.tapButton = arena.tapButton;
        }) {
    test.Step();
    // Put out of reach so that eating does not win the level midway, and set before the start
    // event is raised.
    game::Observer::Instance().enemyCountToWin = 1 << 30;
    for (int i = 0; i < 4; ++i)
      arena.rig.tentacles->AddTentacle();
    game::Observer::Instance().OnStartGame.Raise();
    test.StepSeconds(10);  // the spawners fill the level and the fighting settles in
  }

  int LiveEnemies() { return static_cast<int>(test.world().FindObjectsOfType<game::Enemy>().size()); }
  int BulletsInFlight() {
    int flying = 0;
    for (engine::GameObject* bullet : BulletObjects())
      flying += bullet->activeSelf() ? 1 : 0;
    return flying;
  }
  // Returns active and inactive bullets alike, so the caller filters. The list is empty while the
  // pool has no holder.
  std::vector<engine::GameObject*> BulletObjects() {
    std::vector<engine::GameObject*> found;
    if (engine::Transform* holder = arena.services.pooler->transform().Find("BulletPool"))
      for (engine::Transform* child : holder->children())
        found.push_back(&child->gameObject());
    return found;
  }
};

// Building and warm-up happen before the loop and stay out of its timing. eatenBefore is taken
// after them, so only meals from measured frames count.
void BM_EnemyLevelFrame(benchmark::State& state) {
  EnemyLevel level(static_cast<int>(state.range(0)));
  engine::World& world = level.test.world();
  const engine::NavMesh& navMesh = world.System<engine::NavMesh>();
  int eatenBefore = game::Observer::Instance().EatenCount();
  double frameMs = 0, detourMs = 0, live = 0, bullets = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    level.test.Step();
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    frameMs += took.count();
    detourMs += navMesh.stats().crowdUpdateMilliseconds;
    state.PauseTiming();
    live += level.LiveEnemies();
    bullets += level.BulletsInFlight();
    state.ResumeTiming();
  }
  auto frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs / frames;
  state.counters["detour_ms"] = detourMs / frames;
  // A ratio of the sums: 6 ms of frames with 2 ms in the crowd update gives 3.
  state.counters["frame_per_detour"] = frameMs / detourMs;
  state.counters["live_enemies"] = live / frames;
  state.counters["bullets"] = bullets / frames;
  // A snapshot after the last frame, while the two counters above are averages.
  state.counters["agents_on_mesh"] = navMesh.stats().agentsInCrowd;
  std::map<std::string, double> byKind;
  for (game::EnemySpawner* spawner : level.spawners)
    byKind[spawner->enemyPoolTag] += spawner->SpawnedCount();
  for (const auto& [kind, count] : byKind)
    state.counters["n_" + kind] = count;
  // Per second of game time, not wall time: 12 eaten in 120 frames of 1/60 s would be 6.
  state.counters["eaten_per_s"] =
      (game::Observer::Instance().EatenCount() - eatenBefore) / (frames * level.test.frameTime());
}
BENCHMARK(BM_EnemyLevelFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
