/*
 * Keeps an image's fill settings in range and turns them into the shape a renderer draws. The
 * setters clamp the origin and the amount, and fillShape relies on that: it uses the origin as an
 * array index without a check of its own. Bars come out as a cut rectangle, fans as a centre, a
 * start angle and a signed sweep.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

// Radial fans, by fill origin: the centre and the direction (degrees) pointing into the image from it.
struct FanBase {
  Vec2 centre;
  float inward;
};
constexpr FanBase kRadial90[] = {{{0, 0}, 45}, {{0, 1}, -45}, {{1, 1}, -135}, {{1, 0}, 135}};
constexpr FanBase kRadial180[] = {{{0.5f, 0}, 90}, {{0, 0.5f}, 0}, {{0.5f, 1}, -90}, {{1, 0.5f}, 180}};
// Down, right, up and left from the default centre, for origins 0 to 3.
constexpr float kRadial360Start[] = {-90, 0, 90, 180};

}  // namespace

int Image::MaxFillOrigin(FillMethod method) {
  return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3;
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  // Keeps the origin valid for the new method: 3 under Radial360 becomes 1 under Horizontal.
  fillOrigin_ = std::clamp(fillOrigin_, 0, MaxFillOrigin(method));
}

void Image::SetFillOrigin(int origin) {
  int clamped = std::clamp(origin, 0, MaxFillOrigin(fillMethod_));
  if (clamped != origin) {
    Log::Warning("ui: image '" + name() + "' has no fill origin " + std::to_string(origin) + "; using " +
                 std::to_string(clamped));
  }
  fillOrigin_ = clamped;
}

void Image::SetFillAmount(float amount) {
  // Checked before the clamp, whose comparisons are false for NaN and would let it through.
  if (std::isnan(amount)) {
    Log::Warning("ui: image '" + name() + "' was given a fill amount that is not a number; using 0");
    amount = 0;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Image::FillShape Image::fillShape() const {
  FillShape shape;
  if (type_ != Type::Filled) return shape;
  const auto origin = static_cast<size_t>(fillOrigin_);
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // With origin 1 and amount 0.25, min.x becomes 0.75, which leaves the right quarter visible.
      if (origin == 0)
        shape.visible.max.x = fillAmount_;
      else
        shape.visible.min.x = 1 - fillAmount_;
      return shape;
    case FillMethod::Vertical:
      if (origin == 0)
        shape.visible.max.y = fillAmount_;
      else
        shape.visible.min.y = 1 - fillAmount_;
      return shape;
    case FillMethod::Radial90:
    case FillMethod::Radial180: {
      bool quarter = fillMethod_ == FillMethod::Radial90;
      const FanBase& base = quarter ? kRadial90[origin] : kRadial180[origin];
      float half = quarter ? 45.0f : 90.0f;
      shape.radial = true;
      shape.centre = base.centre;
      // Clockwise starts at the counter-clockwise edge of the span and turns back through it.
      shape.startDegrees = fillClockwise_ ? base.inward + half : base.inward - half;
      // Radial90 from origin 0, clockwise at amount 0.5: the start is 45 + 45 = 90 and the sweep
      // -2 * 45 * 0.5 = -45, so the fan covers 90 down to 45 degrees.
      shape.sweepDegrees = (fillClockwise_ ? -2 : 2) * half * fillAmount_;
      return shape;
    }
    case FillMethod::Radial360:
      shape.radial = true;
      shape.startDegrees = kRadial360Start[origin];
      shape.sweepDegrees = (fillClockwise_ ? -360.0f : 360.0f) * fillAmount_;
      return shape;
  }
  return shape;
}

}  // namespace engine
