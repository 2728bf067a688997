#include "game/enemies/limb_swing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"

namespace game {
namespace {
// How fast the measured speed follows the real one, per second: smooths frame-to-frame jitter.
constexpr float kSpeedFollow = 10;
}  // namespace

float LimbSwing::PitchAt(const Limb& limb, float phase, float speed) const {
  return PitchFor(limb, ShareAt(speed), std::sin(phase));
}

float LimbSwing::ShareAt(float speed) const {
  return fullSpeed > 0 ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 0.0f;
}

float LimbSwing::PitchFor(const Limb& limb, float share, float sine) const {
  return limb.rest + limb.side * swing * share * sine;
}

engine::Quat LimbSwing::PitchRotation(float pitch) {
  // The factors FromEuler makes of a zero yaw and a zero roll, kept so the product is the same to the bit.
  static const engine::Quat kNoYaw = glm::angleAxis(0.0f * engine::math::kDeg2Rad, engine::math::kUp);
  static const engine::Quat kNoRoll = glm::angleAxis(0.0f * engine::math::kDeg2Rad, engine::math::kForward);
  return kNoYaw * glm::angleAxis(pitch * engine::math::kDeg2Rad, engine::math::kRight) * kNoRoll;
}

void LimbSwing::OnEnable() {
  // A pooled person taken again starts a fresh stride where it now stands.
  travel_.Forget();
  phase_ = 0;
  speed_ = 0;
}

void LimbSwing::LateUpdate() {
  float dt = world().time().deltaTime();
  const engine::Vec3 step = travel_.Step(transform().position());
  if (dt > 0) {
    float speed = std::hypot(step.x, step.z) / dt;
    speed_ += (speed - speed_) * std::min(1.0f, kSpeedFollow * dt);
    phase_ = std::fmod(phase_ + 2 * std::numbers::pi_v<float> * speed_ * dt / std::max(strideLength, 0.01f),
                       2 * std::numbers::pi_v<float>);
  }
  if (writers_.size() != limbs.size()) writers_.assign(limbs.size(), RotationWriter{});
  // Every limb shares the stride's phase and width: one sine for all.
  const float share = ShareAt(speed_);
  const float sine = std::sin(phase_);
  for (size_t i = 0; i < limbs.size(); ++i) {
    engine::Transform* pivot = limbs[i].pivot.get();
    if (!pivot) continue;
    const float pitch = PitchFor(limbs[i], share, sine);
    writers_[i].WriteFor(*pivot, pitch, [pitch] { return PitchRotation(pitch); });
  }
}

}  // namespace game
