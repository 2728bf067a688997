// Window frame cost: the showcase with a crowd of moving objects and several particle fountains, played
// in a real window (needs a display; under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's software
// renderer). One iteration is one whole frame: events, simulation, the 3D pass, the UI, the swap.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/testing/test_world.h"
#include "render/play_session.h"
#include "render/showcase/showcase_scene.h"

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::testing::TestWorld test;
  render::ShowcaseScene::Register(test.world().scenes(),
                                  {.crowd = static_cast<int>(state.range(0)), .extraFountains = 3});
  render::PlayOptions options;
  options.frames = 1;
  options.paced = false;
  options.beforeFrame = [&test](engine::World&) { test.clock().Advance(test.frameTime()); };
  render::PlaySession session(test.world(), options);
  test.LoadScene(render::ShowcaseScene::kSceneName);
  for (int warm = 0; warm < 30; ++warm)
    session.Run();

  render::PlayResult result;
  for (auto _ : state)
    result = session.Run();
  state.counters["draw_calls_3d"] = result.lastFrame.drawCalls3d;
  state.counters["instances"] = result.lastFrame.instances;
  state.counters["meshes"] = result.lastFrame.meshes;
  state.counters["particles"] = result.lastFrame.particles;
  state.counters["draw_ms"] = result.lastFrame.drawMs;
}
BENCHMARK(BM_ShowcaseFrame)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
