// The busiest level of the game filled with live enemies of every kind while the built-in player eats,
// with the crowd's regions on 1 or 4 worker threads (second argument): the cost of a whole frame (game
// logic, navigation, physics, tweens), the share of it spent inside Detour's crowd update, and the
// pairs of enemies standing inside each other (closer than the sum of their radii minus 0.1) per frame:
// overlaps as the navigation step leaves them, overlaps_frame_end at the end of the frame (with enemies
// the game put down after the step, such as a helicopter taking off where its paratroopers landed).
// upkeep_cpu_ms and separation_cpu_ms are the crowd's own work beside Detour's (keeping the regions
// and ghosts; pushing stacked agents apart) in processor time; region_balance the regions' Detour time over
// their count times the slowest one's (1: even). On a busy machine wall times include waiting for a
// processor; the processor times do not: frame_cpu_ms the main thread's (with 1 thread, the whole frame's
// work), detour_cpu_ms all regions' Detour updates together, slowest_region_cpu_ms the slowest region's (the
// least a side-by-side update can take).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/testing/test_world.h"
#include "game/autoplay/built_in_player.h"
#include "game/content/game_content.h"
#include "game/creature/health.h"
#include "game/enemies/enemy.h"
#include "game/scenes/game_scenes.h"

namespace {

using game::GameContent;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}
using game::LevelContent;

// The boss level with spawners that keep about `enemies` alive, mixed like the level mixes them (what is
// eaten or escapes is replaced at once), and a creature that does not die. The helicopters' paratroopers
// come on top; the live count is reported.
std::shared_ptr<const GameContent> Crowded(int enemies) {
  auto content = std::make_shared<GameContent>(GameContent::Load(GameContent::BuiltInDirectory()));
  LevelContent& level = content->levels.back();
  level.creature.health = 1000000;
  level.groundSize = {120, 120};
  level.startSpawners.clear();
  level.enemySpawners.clear();
  struct Share {
    const char* kind;
    float part;
  };
  const Share mix[] = {{"Civilian", 0.45f}, {"Soldier", 0.2f}, {"HeavySoldier", 0.08f},
                       {"Brawler", 0.15f},  {"Jeep", 0.08f},   {"Helicopter", 0.04f}};
  // More enemies need more room: the spawn ring widens with the square root of the count, keeping the
  // crowd as dense as at 200.
  const float spread = std::max(1.0f, std::sqrt(static_cast<float>(enemies) / 200.0f));
  for (const Share& share : mix) {
    // Spawners of up to 20 each, quick enough to fill the level in a second and to replace what is eaten.
    int count = std::max(1, static_cast<int>(static_cast<float>(enemies) * share.part));
    for (int left = count; left > 0; left -= 20) {
      game::EnemySpawnerContent keep;
      keep.pool = share.kind;
      keep.randomOffset = 6 * spread;
      keep.spawnDistanceX = 10 * spread;
      keep.spawnDistanceZ = 12 * spread;
      keep.spawnPeriod = 0.05f;
      keep.minPeriod = 0.05f;
      keep.maxEnemyCount = std::min(left, 20);
      level.enemySpawners.push_back(keep);
    }
  }
  return content;
}

void BM_BusiestLevelFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  auto content = Crowded(enemies);
  engine::testing::TestWorld test;
  test.world().System<engine::NavMesh>().SetWorkerThreads(static_cast<int>(state.range(1)));
  test.world().System<engine::NavMesh>().SetKeepStepFootprints(true);
  test.world().System<engine::NavMesh>().SetMeasureProcessorTime(true);
  game::GameScenes::Register(test.world().scenes(), content);
  test.LoadScene(content->levels.back().sceneName);
  game::BuiltInPlayer player;
  auto frame = [&] {
    player.Tick(test.world());
    test.clock().Advance(test.frameTime());
  };
  // Start the try and let the level fill up.
  for (int i = 0; i < 240; ++i) {
    frame();
    test.world().RunFrame();
  }
  const engine::NavMesh& navMesh = test.world().System<engine::NavMesh>();
  double crowdMs = 0;
  double frameMs = 0;
  int64_t frames = 0;
  int64_t overlaps = 0, frameEndOverlaps = 0;
  double upkeepMs = 0, separationMs = 0, slowestMs = 0, regionsMs = 0, cpuMs = 0;
  for (auto _ : state) {
    frame();
    double cpuBegin = ThreadMilliseconds();
    auto begin = std::chrono::steady_clock::now();
    test.world().RunFrame();
    cpuMs += ThreadMilliseconds() - cpuBegin;
    double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(elapsed / 1000.0);
    frameMs += elapsed;
    crowdMs += navMesh.stats().crowdUpdateMilliseconds;
    upkeepMs += navMesh.stats().regionUpkeepMilliseconds;
    separationMs += navMesh.stats().separationMilliseconds;
    overlaps += navMesh.StepOverlappingPairs();
    slowestMs += navMesh.stats().slowestRegionMilliseconds;
    regionsMs += navMesh.stats().regionMillisecondsSum;
    frameEndOverlaps += navMesh.OverlappingPairs();
    ++frames;
  }
  int live = static_cast<int>(test.world().FindObjectsOfType<game::Enemy>().size());
  state.counters["live_enemies"] = live;
  state.counters["frame_ms"] = frameMs / static_cast<double>(frames);
  state.counters["crowd_ms"] = crowdMs / static_cast<double>(frames);
  state.counters["detour_share"] = frameMs > 0 ? crowdMs / frameMs : 0;
  state.counters["upkeep_cpu_ms"] = upkeepMs / static_cast<double>(frames);
  state.counters["separation_cpu_ms"] = separationMs / static_cast<double>(frames);
  state.counters["frame_cpu_ms"] = cpuMs / static_cast<double>(frames);
  state.counters["detour_cpu_ms"] = regionsMs / static_cast<double>(frames);
  state.counters["slowest_region_cpu_ms"] = slowestMs / static_cast<double>(frames);
  state.counters["region_balance"] =
      slowestMs > 0 ? regionsMs / (slowestMs * navMesh.crowdSettings().regions) : 0;
  state.counters["overlaps"] = static_cast<double>(overlaps) / static_cast<double>(frames);
  state.counters["overlaps_frame_end"] = static_cast<double>(frameEndOverlaps) / static_cast<double>(frames);
}
BENCHMARK(BM_BusiestLevelFrame)
    ->ArgsProduct({{50, 200, 1000}, {1, 4}})
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
