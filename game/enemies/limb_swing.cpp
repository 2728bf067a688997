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
  float share = fullSpeed > 0 ? std::clamp(speed / fullSpeed, 0.0f, 1.0f) : 0.0f;
  return limb.rest + limb.side * swing * share * std::sin(phase);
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
  for (const Limb& limb : limbs) {
    if (limb.pivot) limb.pivot->SetLocalEulerAngles({PitchAt(limb, phase_, speed_), 0, 0});
  }
}

}  // namespace game
