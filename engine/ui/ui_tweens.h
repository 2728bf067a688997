// Tweens of UI values: an image's fill amount and a graphic's colour. The element is the tween's target,
// so the tween ends quietly when the element is destroyed, and Tweens::Kill / Complete find it by it.
//
//   UiTweens::Fill(bar, 0.6f, 0.25f).SetEase(Ease::Linear);
#pragma once

#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;

class UiTweens {
 public:
  UiTweens() = delete;

  static Tween Fill(Image& image, float end, float duration);
  static Tween ColorTo(Graphic& graphic, Color end, float duration);
  /// Only the alpha of the colour.
  static Tween Fade(Graphic& graphic, float endAlpha, float duration);
};

}  // namespace engine
