// WheelSpin: a car's wheels roll as the car moves, on screen only. After every frame's updates it measures
// how far the car went along its own forward axis and turns every wheel about its axle (the wheel's parent
// x axis) by that distance over the wheel's radius; reversing rolls them back, standing still holds them.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/enemies/frame_travel.h"

namespace game {

class WheelSpin : public engine::Component {
 public:
  /// Each wheel's object; its rest rotation (the tyre's axis along x) is kept under the roll.
  std::vector<engine::Ref<engine::Transform>> wheels;
  /// Metres. [Limit: > 0]
  float radius = 0.35f;
  /// The rotation of a wheel at rest, before the roll.
  engine::Quat restRotation{1, 0, 0, 0};

  /// Degrees rolled so far, in [0, 360).
  float angle() const { return angle_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  FrameTravel travel_;
  float angle_ = 0;
};

}  // namespace game
