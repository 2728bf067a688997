// RewardedMultiplierIndicator: the reward multiplier panel's hold on the moving indicator. Its object is
// shown while the panel runs; hiding it ends the sweep's physics steps.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/level_end/multiplier_indicator_slider.h"

namespace game::Templates::UI::RewardMultiplier {

class RewardedMultiplierIndicator : public engine::Component {
 public:
  engine::Ref<MultiplierIndicator_Slider> indicatorSlider;

  /// Starts the sweep and adds `onMultiplierValueChanged` to its change event (dropped once `owner` is
  /// destroyed).
  template <class Owner>
  void StartCount(const Owner& owner, std::function<void(int)> onMultiplierValueChanged) {
    if (!indicatorSlider) return;
    indicatorSlider->StartCount();
    indicatorSlider->OnMultiplierValueChanged.Add(owner, std::move(onMultiplierValueChanged));
  }
  void StopCount() {
    if (indicatorSlider) indicatorSlider->StopCount();
  }
};

}  // namespace game::Templates::UI::RewardMultiplier
