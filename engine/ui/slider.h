// Slider: a value between minValue and maxValue, set from code or by pressing and dragging along the
// element's rectangle. Every change of the value raises onValueChanged(value); setting the value it
// already has raises nothing.
//
// The value is always clamped to the range (a range given as max < min is used as [max, min]) and, with
// wholeNumbers, rounded to the nearest integer. Changing the range or wholeNumbers re-clamps the value and
// notifies when that changes it. A value that is not a number is logged and ignored.
#pragma once

#include <cstdint>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
 public:
  enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float min);
  void SetMaxValue(float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  /// The value's place in the range, 0 at minValue and 1 at maxValue (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction) { direction_ = direction; }

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void SetFromPointer(Vec2 screenPoint);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
