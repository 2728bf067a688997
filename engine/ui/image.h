// Image: a sprite drawn in the element's rectangle, whole (Simple) or partly (Filled: a bar or a fan
// whose visible share is fillAmount). Progress bars, timers and health bars are filled images.
//
// Fill origins (fillOrigin) by method:
//   Horizontal  0 left, 1 right                 Vertical   0 bottom, 1 top
//   Radial90    0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right   (the corner the fan turns around)
//   Radial180   0 bottom, 1 left, 2 top, 3 right   (the edge whose middle the fan turns around)
//   Radial360   0 bottom, 1 right, 2 top, 3 left   (where the sweep starts, around the centre)
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type : uint8_t { Simple, Filled };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  /// What a renderer draws of a filled image, in the rectangle's normalised [0, 1] space.
  struct FillShape {
    /// Horizontal, Vertical and Simple: the visible part of the rectangle.
    UiRect visible{Vec2(0), Vec2(1)};
    bool radial = false;
    /// Radial: the fan's centre, the direction it starts from (degrees, 0 = +x, counter-clockwise) and
    /// its signed sweep (negative = clockwise). The fan is cut to the rectangle.
    Vec2 centre{0.5f};
    float startDegrees = 0;
    float sweepDegrees = 0;
  };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  /// Clamps the fill origin into the new method's range.
  void SetFillMethod(FillMethod method);
  int fillOrigin() const { return fillOrigin_; }
  /// [Limit: 0..1 for Horizontal and Vertical, 0..3 for the radial methods] Clamped, with a warning.
  void SetFillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1]; a value that is not a number is logged and gives 0.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  FillShape fillShape() const;
  static int MaxFillOrigin(FillMethod method);

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
