#include "engine/ui/ui_tweens.h"

#include "engine/core/ref.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

// The getters and setters hold weak references: the tween's target check ends the tween first, and the
// references keep a late call harmless all the same.
Tween UiTweens::Fill(Image& image, float end, float duration) {
  Ref<Image> ref = image;
  return Tweens::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                    [ref](float fill) {
                      if (ref) ref->SetFillAmount(fill);
                    },
                    end, duration)
      .SetTarget(image);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
  Ref<Graphic> ref = graphic;
  return Tweens::To([ref] { return ref ? ref->color() : Color::White(); },
                    [ref](Color color) {
                      if (ref) ref->SetColor(color);
                    },
                    end, duration)
      .SetTarget(graphic);
}

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
  Ref<Graphic> ref = graphic;
  return Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                    [ref](float alpha) {
                      if (!ref) return;
                      Color color = ref->color();
                      color.a = alpha;
                      ref->SetColor(color);
                    },
                    endAlpha, duration)
      .SetTarget(graphic);
}

}  // namespace engine
