/*
 * Turns values and pointer positions into a constrained slider value. Pointer input becomes a
 * fraction of the rectangle, then a value in the range, and ends in Set like every other change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Constrain(float value) const {
  // Ordering the limits keeps std::clamp valid for a reversed range, as it requires low <= high.
  float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) {
    Log::Warning("ui: slider '" + name() + "' was given a value that is not a number; kept its value");
    return;
  }
  float constrained = Constrain(value);
  if (constrained == value_) return;
  // Stored before the listeners run, so one that reads value() sees the new value.
  value_ = constrained;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float min) {
  if (std::isnan(min)) return;
  minValue_ = min;
  // Passing the current value through Set again applies the new limit: a value of 0.2 with the
  // minimum raised to 0.5 becomes 0.5 and notifies once.
  Set(value_, true);
}

void Slider::SetMaxValue(float max) {
  if (std::isnan(max)) return;
  maxValue_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  float span = maxValue_ - minValue_;
  // Works for reversed ranges too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return span == 0 ? 0 : (value_ - minValue_) / span;
}

void Slider::SetNormalizedValue(float t) {
  SetValue(math::Lerp(minValue_, maxValue_, t));
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  UiRect local = rect->rect();
  Vec2 point = rect->ScreenToLocal(screenPoint);
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  float extent = horizontal ? local.width() : local.height();
  if (extent <= 0) return;
  float t = horizontal ? (point.x - local.min.x) / extent : (point.y - local.min.y) / extent;
  t = std::clamp(t, 0.0f, 1.0f);
  // For a 200-wide right-to-left slider, a point 50 from the left edge gives 0.25, flipped to
  // 0.75.
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  SetFromPointer(event.position);
}

}  // namespace engine
