/*
 * Each physics step advances the slider, decides whether to turn round, then maps the value to a
 * multiplier and raises the event if it differs from the previous one.
 */
#include "game/ui/level_end/multiplier_indicator_slider.h"

#include <cmath>

namespace game {

int MultiplierIndicator_Slider::MultiplierFor(float v) {
  if (v >= -50 && v <= 50) return 5;
  if ((v >= -100 && v <= -50) || (v >= 50 && v <= 100)) return 4;
  if (v >= -140 && v <= -100) return 3;
  if (v >= 100 && v <= 140) return 3;
  return 2;
}

void MultiplierIndicator_Slider::FixedUpdate() {
  if (!_isActive || !_angleSlider) return;
  engine::Slider& slider = *_angleSlider;
  slider.SetValue(slider.value() + 8.0f * static_cast<float>(_angleStep));
  const float v = slider.value();
  const bool outward = (v > 0 && _angleStep > 0) || (v < 0 && _angleStep < 0);
  const bool atRangeEnd =
      (_angleStep > 0 && v >= slider.maxValue()) || (_angleStep < 0 && v <= slider.minValue());
  // With _angleStep 1 and a wide enough range, a step from 176 to 184 passes 180 and flips the
  // sign. The next step returns to 176, no longer outward, so it does not flip again.
  if ((outward && std::abs(v) >= static_cast<float>(_maxAngle)) || atRangeEnd) _angleStep = -_angleStep;

  _multiplierValue = MultiplierFor(v);
  if (_multiplierValue != _prevMultiplierValue && !OnMultiplierValueChanged.empty())
    OnMultiplierValueChanged.Raise(_multiplierValue);
  _prevMultiplierValue = _multiplierValue;
}

}  // namespace game
