// TestWorld: a world for tests and benchmarks. It builds scenes from builders, steps frames with a fixed
// frame time on a virtual clock, drives pointer and key input, and captures the log.
//
//   TestWorld test([](World& world) { world.CreateObject("Hub").AddComponent<Observer>(); });
//   test.Step(3);
//   test.StepSeconds(0.7);
//   EXPECT_EQ(test.log().Count("OnLoseLevel"), 1);
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/virtual_clock.h"

namespace engine::testing {

struct TestWorldOptions {
  uint64_t seed = 1;
  /// Seconds per frame.
  double frameTime = 1.0 / 60.0;
  /// With a directory the preference store is persisted there; otherwise it lives in memory.
  std::optional<std::filesystem::path> dataDir;
  /// Print log lines on the console too (they are always captured).
  bool echoLog = false;
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  /// Registers `builder` as the scene "Test" and loads it.
  explicit TestWorld(SceneBuilder builder, TestWorldOptions options = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& world() { return *world_; }
  VirtualClock& clock() { return *clock_; }
  LogCapture& log() { return log_; }
  PrefsStore& prefs() { return *prefs_; }
  double frameTime() const { return frameTime_; }

  /// Registers a scene; returns its build index.
  int AddScene(std::string name, SceneBuilder builder);
  /// Loads a registered scene at once.
  void LoadScene(const std::string& name);

  /// Advances the clock by one frame time and runs a frame, `frames` times.
  void Step(int frames = 1);
  /// Runs frames until at least `seconds` of real (clock) time have passed.
  void StepSeconds(double seconds);
  /// Runs frames until `done()` holds (checked after each frame) or `maxSeconds` have passed.
  /// Returns whether it held.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);

  // Input, applied at the next frame's input stage. Positions are screen pixels, origin bottom-left.
  void PointerDown(Vec2 position, int id = 0) { world_->input().QueuePointerDown(position, id); }
  void PointerMove(Vec2 position, int id = 0) { world_->input().QueuePointerMove(position, id); }
  void PointerUp(Vec2 position, int id = 0) { world_->input().QueuePointerUp(position, id); }
  /// Presses at `from`, moves to `to` over `frames` frames (stepping them), and keeps holding.
  void Drag(Vec2 from, Vec2 to, int frames);
  /// A press and release at `position` over two frames.
  void Tap(Vec2 position);
  void KeyDown(Key key) { world_->input().QueueKeyDown(key); }
  void KeyUp(Key key) { world_->input().QueueKeyUp(key); }

 private:
  TestWorldOptions options_;
  double frameTime_;
  LogCapture log_;
  bool consoleWasEnabled_;
  VirtualClock* clock_ = nullptr;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<World> world_;
};

}  // namespace engine::testing
