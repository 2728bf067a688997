// FitToScreen: keeps a screen laid out for the tall reference screen (1080 x 1920 canvas units) readable on
// other screens. The element keeps its authored size (its children are laid out in it as on the reference
// screen) and is scaled, never above 1:
//   - on a tall screen, or for a `Whole` element, it is centred and shrunk only if the canvas is smaller
//     than its size;
//   - on a wide screen, a `Left` or `Right` element takes that half of the canvas above the advert
//     banner's strip, a `Middle` one all its width there: the part of it that holds anything
//     (`usedBottom` .. `usedTop`) is fitted and centred there. So a screen made of two stacked parts shows
//     them side by side at a size a thumb can press.
// Placed when enabled and every frame after, so it follows a window that changes shape; a builder whose
// children note their first place (a sliding panel) calls Place once as it builds.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class FitToScreen : public engine::Component {
 public:
  enum class Column { Whole, Left, Right, Middle };

  /// The element's authored size in canvas units. [Limit: both > 0]
  engine::Vec2 size{1080, 1920};
  /// The part that holds anything, in canvas units from the element's bottom. [Limit: 0 <= usedBottom <
  /// usedTop <= size.y]
  float usedBottom = 0;
  float usedTop = 1920;
  /// The advert banner's strip along the bottom of a wide canvas, in canvas units.
  static constexpr float kBannerStrip = 150;

  /// Canvas units along the bottom of a wide canvas kept free (the advert banner's strip). [Limit: >= 0]
  float bottomMargin = 0;
  Column column = Column::Whole;

  /// The scale and the element's centre (from the canvas centre) for a canvas of `canvasSize` units.
  struct Fit {
    float scale = 1;
    engine::Vec2 centre{0};
  };
  Fit FitFor(engine::Vec2 canvasSize) const;
  /// Places the element for the canvas there is now.
  void Place();

 protected:
  void OnEnable() override { Place(); }
  void Update() override { Place(); }
};

}  // namespace game
