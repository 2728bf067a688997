#include "engine/effects/shake_instance.h"

#include <algorithm>

#include "engine/effects/noise.h"

namespace engine {

ShakeInstance::ShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                             uint32_t seed)
    : magnitude_(std::max(magnitude, 0.0f)),
      roughness_(std::max(roughness, 0.0f)),
      fadeInTime_(std::max(fadeInTime, 0.0f)),
      fadeOutTime_(std::max(fadeOutTime, 0.0f)),
      seed_(seed) {
  if (fadeInTime_ == 0) {
    fade_ = 1;
    stage_ = Stage::FadingOut;
  }
}

void ShakeInstance::Advance(float deltaTime) {
  if (stage_ == Stage::Finished || deltaTime <= 0) return;
  tick_ += deltaTime * roughness_;
  if (stage_ == Stage::FadingIn) {
    fade_ += deltaTime / fadeInTime_;
    if (fade_ < 1) return;
    // The peak is the one moment at full strength; what is left of the frame already fades out.
    float beyondPeak = (fade_ - 1) * fadeInTime_;
    fade_ = 1;
    stage_ = Stage::FadingOut;
    deltaTime = beyondPeak;
  }
  fade_ = fadeOutTime_ > 0 ? fade_ - deltaTime / fadeOutTime_ : 0;
  if (fade_ <= 0) {
    fade_ = 0;
    stage_ = Stage::Finished;
  }
}

Vec3 ShakeInstance::Sample(uint32_t firstCurve) const {
  float strength = magnitude_ * fade_;
  if (strength == 0) return Vec3(0);
  // Start each curve half a swing in, so a fresh shake does not begin at the noise's zero crossing.
  float x = tick_ + 0.5f;
  return strength * Vec3(noise::Gradient1D(x, seed_ + firstCurve),
                         noise::Gradient1D(x, seed_ + firstCurve + 1),
                         noise::Gradient1D(x, seed_ + firstCurve + 2));
}

}  // namespace engine
