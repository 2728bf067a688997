// UI model costs: collecting the draw list, hit-testing a point, a whole frame with a tap, and re-laying
// out a canvas after a screen resize, over grids of buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"

namespace {

using namespace engine;

// A 540 x 960 canvas with `count` buttons (an image, a button and a label each) in a grid of panels.
struct ButtonGrid {
  explicit ButtonGrid(int count) {
    Canvas& canvas = test.world().CreateObject("Canvas").AddComponent<Canvas>();
    canvas.SetReferenceResolution({540, 960});
    constexpr int kColumns = 10;
    for (int i = 0; i < count; ++i) {
      GameObject& object = test.world().CreateObject("Button" + std::to_string(i), &canvas.transform());
      auto& rect = object.AddComponent<RectTransform>();
      rect.SetAnchors(Vec2(0), Vec2(0));
      rect.SetSizeDelta({50, 30});
      rect.SetAnchoredPosition({27.0f + 54.0f * static_cast<float>(i % kColumns),
                                17.0f + 3.0f * static_cast<float>(i / kColumns)});
      object.AddComponent<Image>();
      object.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
      GameObject& label = test.world().CreateObject("Label", &object.transform());
      label.AddComponent<RectTransform>().StretchToParent();
      label.AddComponent<Text>().SetText("Buy");
      last = &object.GetComponent<Button>()->gameObject();
    }
  }
  testing::TestWorld test;
  GameObject* last = nullptr;
  int clicks = 0;
};

void BM_BuildDrawList(benchmark::State& state) {
  ButtonGrid grid(static_cast<int>(state.range(0)));
  EventSystem& events = grid.test.world().System<EventSystem>();
  for (auto _ : state)
    benchmark::DoNotOptimize(events.BuildDrawList().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(1000);

void BM_RaycastPoint(benchmark::State& state) {
  ButtonGrid grid(static_cast<int>(state.range(0)));
  EventSystem& events = grid.test.world().System<EventSystem>();
  events.BuildDrawList();
  // The bottom-left button lies first in drawing order: the walk from the top passes every other one.
  Vec2 point{27, 17};
  for (auto _ : state)
    benchmark::DoNotOptimize(events.Raycast(point).target);
}
BENCHMARK(BM_RaycastPoint)->Arg(100)->Arg(1000);

void BM_FrameWithTap(benchmark::State& state) {
  ButtonGrid grid(static_cast<int>(state.range(0)));
  UiDriver ui(grid.test.world());
  const Button& target = *grid.last->GetComponent<Button>();
  for (auto _ : state) {
    ui.Tap(target);
    grid.test.Step();
  }
  if (grid.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
}
BENCHMARK(BM_FrameWithTap)->Arg(100)->Arg(1000);

void BM_ResizeRelayout(benchmark::State& state) {
  ButtonGrid grid(static_cast<int>(state.range(0)));
  Canvas& canvas = *grid.test.world().FindObjectOfType<Canvas>();
  bool portrait = false;
  for (auto _ : state) {
    portrait = !portrait;
    grid.test.world().input().SetScreenSize(portrait ? 540 : 960, portrait ? 960 : 540);
    canvas.Refresh();
  }
}
BENCHMARK(BM_ResizeRelayout)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
