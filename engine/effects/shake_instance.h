// One camera shake: a noise-driven wobble whose strength rises over the fade-in, peaks, then falls over
// the fade-out to zero, when it is finished. CameraShake adds up the live ones.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class ShakeInstance {
 public:
  enum class Stage : uint8_t { FadingIn, FadingOut, Finished };

  /// `magnitude`: strength at the peak; `roughness`: noise swings per second; the fades in seconds
  /// ([Limit: >= 0]; 0 jumps). `seed` picks this shake's own noise curves.
  ShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime, uint32_t seed);

  /// Advances by `deltaTime` seconds.
  void Advance(float deltaTime);

  /// The current wobble, each axis in [-1, 1] times magnitude x fade.
  Vec3 positionShake() const { return Sample(0); }
  Vec3 rotationShake() const { return Sample(3); }

  Stage stage() const { return stage_; }
  bool finished() const { return stage_ == Stage::Finished; }
  /// Strength factor in [0, 1].
  float fade() const { return fade_; }
  float magnitude() const { return magnitude_; }
  float roughness() const { return roughness_; }

 private:
  Vec3 Sample(uint32_t firstCurve) const;

  float magnitude_;
  float roughness_;
  float fadeInTime_;
  float fadeOutTime_;
  uint32_t seed_;
  float fade_ = 0;
  float tick_ = 0;  // position along the noise curves
  Stage stage_ = Stage::FadingIn;
};

}  // namespace engine
