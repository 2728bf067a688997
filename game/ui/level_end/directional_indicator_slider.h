// DirectionalIndicator_Slider: writes signed values into the slider on its object, for controls and
// animation events: SetValue(v) writes v while toIncrease holds and -v otherwise.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class DirectionalIndicator_Slider : public engine::Component {
 public:
  bool toIncrease = true;

  void SetValue(int value);
  void ChangeDirection() { toIncrease = !toIncrease; }

 protected:
  void Awake() override { slider_ = GetComponent<engine::Slider>(); }

 private:
  engine::Ref<engine::Slider> slider_;
};

}  // namespace game
