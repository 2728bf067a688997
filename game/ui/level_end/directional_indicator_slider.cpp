/*
 * Turns an int into a signed float slider value, doing nothing without a slider.
 */
#include "game/ui/level_end/directional_indicator_slider.h"

namespace game {

void DirectionalIndicator_Slider::SetValue(int value) {
  if (slider_) slider_->SetValue(static_cast<float>(toIncrease ? value : -value));
}

}  // namespace game
