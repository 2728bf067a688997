/*
 * Runs a world on a virtual clock that moves only when a step advances it. Each step advances the
 * clock and then runs one frame; the timed waits and pointer gestures are built from such steps.
 */
#include "engine/testing/test_world.h"

namespace engine::testing {

TestWorld::TestWorld(TestWorldOptions options)
    : options_(std::move(options)),
      frameTime_(options_.frameTime),
      consoleWasEnabled_(Log::consoleEnabled()) {
  Log::SetConsoleEnabled(options_.echoLog);
  prefs_ = options_.dataDir ? PrefsStore::Open(*options_.dataDir) : std::make_unique<PrefsStore>();
  auto clock = std::make_unique<VirtualClock>();
  // The raw pointer is taken before ownership moves into the world, so that Step can still advance
  // the clock.
  clock_ = clock.get();
  WorldOptions worldOptions;
  worldOptions.clock = std::move(clock);
  worldOptions.prefs = prefs_.get();
  worldOptions.seed = options_.seed;
  world_ = std::make_unique<World>(std::move(worldOptions));
}

TestWorld::TestWorld(SceneBuilder builder, TestWorldOptions options) : TestWorld(std::move(options)) {
  AddScene("Test", std::move(builder));
  LoadScene("Test");
}

TestWorld::~TestWorld() {
  // The world was given a plain pointer to the preferences, so it is destroyed before them.
  world_.reset();
  prefs_.reset();
  Log::SetConsoleEnabled(consoleWasEnabled_);
}

int TestWorld::AddScene(std::string name, SceneBuilder builder) {
  return world_->scenes().Add(std::move(name), std::move(builder));
}

void TestWorld::LoadScene(const std::string& name) {
  world_->LoadSceneNow(name);
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(frameTime_);
    world_->RunFrame();
  }
}

void TestWorld::StepSeconds(double seconds) {
  // The small margin absorbs rounding: if ten frames of 0.1 sum to 0.9999999999999999, waiting 1.0
  // does not run an eleventh.
  double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end)
    Step();
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  double end = clock_->Now() + maxSeconds;
  // The condition is tested after each frame, never before the first, so a zero limit returns
  // false without asking.
  while (clock_->Now() < end) {
    Step();
    if (done()) return true;
  }
  return false;
}

void TestWorld::Drag(Vec2 from, Vec2 to, int frames) {
  PointerDown(from);
  Step();
  // Counting from 1 makes the last move end at `to`: with 4 frames the fractions are 0.25, 0.5,
  // 0.75 and 1. No release is sent here.
  for (int i = 1; i <= frames; ++i) {
    PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    Step();
  }
}

void TestWorld::Tap(Vec2 position) {
  PointerDown(position);
  // A frame runs between press and release, so the world sees them in separate frames.
  Step();
  PointerUp(position);
  Step();
}

}  // namespace engine::testing
