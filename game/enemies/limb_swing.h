// LimbSwing: the walk cycle of a person, on screen only. After every frame's updates it measures how fast
// the person moves over the ground and swings the legs (and the listed arms, against them) about their hips
// and shoulders: a stride per `strideLength` metres, as wide as `swing` degrees at `fullSpeed` and
// narrower below it; standing still brings the limbs back to rest. A limb already at this frame's pose
// (a person that has stood still for a while) is left untouched.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/enemies/frame_travel.h"
#include "game/enemies/rotation_writer.h"

namespace game {

class LimbSwing : public engine::Component {
 public:
  struct Limb {
    engine::Ref<engine::Transform> pivot;
    /// 1 or -1: which way it swings when the phase is positive.
    float side = 1;
    /// Its pitch at rest, degrees.
    float rest = 0;
  };
  std::vector<Limb> limbs;
  /// Degrees at full speed. [Limit: 0..90]
  float swing = 35;
  /// Metres per full stride (both legs). [Limit: > 0]
  float strideLength = 1.6f;
  /// Metres per second at which the swing is widest. [Limit: > 0]
  float fullSpeed = 3;

  /// The pitch of a limb at `phase` (radians) when moving at `speed`.
  float PitchAt(const Limb& limb, float phase, float speed) const;
  float phase() const { return phase_; }
  /// The local rotation of a limb at `pitch` degrees: the same as math::FromEuler({pitch, 0, 0}), with
  /// the sines and cosines of the two zero angles left out.
  static engine::Quat PitchRotation(float pitch);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // The swing's width at `speed`, 0..1.
  float ShareAt(float speed) const;
  float PitchFor(const Limb& limb, float share, float sine) const;

  FrameTravel travel_;
  // One per limb: a limb already in this frame's pose is not written again.
  std::vector<RotationWriter> writers_;
  float phase_ = 0;
  float speed_ = 0;
};

}  // namespace game
