// Frame time of a world: scaled and unscaled frame deltas, the time scale, the fixed physics step and the
// target frame rate. Written by the frame loop, read by everyone.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of this frame; inside FixedUpdate, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Real seconds of this frame, independent of the time scale.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled game seconds since the world started (stops while the time scale is 0).
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  /// Real seconds since the world started, as read at the start of this frame.
  double unscaledTime() const { return unscaledTime_; }
  /// Real seconds since the world started, read from the clock now.
  double realtimeSinceStartup() const;

  float timeScale() const { return timeScale_; }
  /// [Limit: >= 0] Negative values are treated as 0. At 0, game time and fixed steps stop; real time runs on.
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  float fixedDeltaTime() const { return fixedDeltaTime_; }
  /// [Limit: > 0] Values of 0 or below are ignored.
  void SetFixedDeltaTime(float step) {
    if (step > 0) fixedDeltaTime_ = step;
  }

  /// Frames per second the front end paces to (60 by default). Headless runs step one frame of 1/rate.
  int targetFrameRate() const { return targetFrameRate_; }
  /// [Limit: > 0] Values of 0 or below are ignored.
  void SetTargetFrameRate(int rate) {
    if (rate > 0) targetFrameRate_ = rate;
  }

  /// Longest frame delta the simulation accepts; longer hitches are cut to it.
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class World;

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  double startRealTime_ = 0;
  const class Clock* clock_ = nullptr;
  int targetFrameRate_ = 60;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
