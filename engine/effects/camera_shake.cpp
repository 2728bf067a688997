/*
 * Advances all live shakes by the frame's scaled time, drops the finished ones, then rebuilds both
 * offsets from the rest.
 */
#include "engine/effects/camera_shake.h"

#include "engine/core/world.h"
#include "engine/effects/noise.h"

namespace engine {

namespace {

// Keeps the shaker's noise apart from the particle systems' streams of the same seed.
constexpr uint64_t kShakeStream = 0x5a4b45;

}  // namespace

CameraShake* CameraShake::Find(const World& world) {
  return world.FindObjectOfType<CameraShake>();
}

void CameraShake::Awake() {
  random_.Reseed(noise::MixSeed(world().random().seed(), kShakeStream));
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  shakes_.emplace_back(magnitude, roughness, fadeInTime, fadeOutTime, random_.NextUInt());
}

void CameraShake::LateUpdate() {
  float deltaTime = world().time().deltaTime();
  for (ShakeInstance& shake : shakes_)
    shake.Advance(deltaTime);
  // Removed before summing, so an ended shake leaves no offset behind.
  std::erase_if(shakes_, [](const ShakeInstance& shake) { return shake.finished(); });
  SumOffsets();
}

void CameraShake::SumOffsets() {
  positionOffset_ = Vec3(0);
  rotationOffset_ = Vec3(0);
  for (const ShakeInstance& shake : shakes_) {
    positionOffset_ += shake.positionShake() * positionInfluence_;
    rotationOffset_ += shake.rotationShake() * rotationInfluence_;
  }
}

}  // namespace engine
