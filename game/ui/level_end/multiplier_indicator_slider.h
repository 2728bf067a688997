// MultiplierIndicator_Slider: the sweep under the reward multiplier. While counting, every physics step
// moves its slider by 8 x _angleStep, turns round at _maxAngle, and maps the value to a multiplier: x5
// around the middle, x4, x3 and x2 toward the edges (MultiplierFor). A change of multiplier is raised with
// OnMultiplierValueChanged; the first step after the start always reports one.
//
// Turning round: the step's sign flips when the value, moving outward, is at or beyond ±_maxAngle, or at
// the end of the slider's range (so a range narrower than _maxAngle cannot hold the needle at its edge).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/ui/slider.h"

namespace game {

class MultiplierIndicator_Slider : public engine::Component {
 public:
  // Authored settings.
  /// Turn-round bound of the sweep, in slider units.
  int _maxAngle = 180;
  /// Speed and direction: 8 x _angleStep slider units per physics step; its sign flips at each turn.
  int _angleStep = 1;
  engine::Ref<engine::Slider> _angleSlider;

  /// Raised with the new multiplier when it changes.
  engine::Event<int> OnMultiplierValueChanged;

  /// Starts / stops the sweep; neither moves the slider or forgets the multipliers.
  void StartCount() { _isActive = true; }
  void StopCount() { _isActive = false; }
  bool isActive() const { return _isActive; }
  int multiplierValue() const { return _multiplierValue; }

  /// The multiplier at slider value v: 5 for |v| <= 50, 4 up to 100, 3 up to 140, 2 beyond (bounds
  /// inclusive, the higher multiplier winning at a shared bound).
  static int MultiplierFor(float v);

 protected:
  void FixedUpdate() override;

 private:
  bool _isActive = false;
  int _multiplierValue = 1;
  int _prevMultiplierValue = 0;
};

}  // namespace game
