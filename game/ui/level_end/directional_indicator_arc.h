// DirectionalIndicator_Arc: turns a needle to follow a slider: the needle's z angle is the slider value
// over the slider's maximum, times `step` degrees, eased toward the value when smoothStep is set. Runs
// every frame while rollBar is set.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/slider.h"

namespace game {

class DirectionalIndicator_Arc : public engine::Component {
 public:
  engine::Ref<engine::Slider> rollBar;
  /// Holds the needle; its local Euler angles are set.
  engine::Ref<engine::Transform> pinContainer;
  /// Degrees of needle turn for a slider value at the slider's maximum.
  float step = 90;
  /// Easing rate toward the slider value, scaled by the fixed physics step; 0 turns easing off.
  float smoothStep = 0;
  float smoothedAmount = 0;
  engine::Vec3 resultRotation{0};

 protected:
  void Update() override;
};

}  // namespace game
