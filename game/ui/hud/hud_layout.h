// HudLayout: places the HUD's panels for the shape of the screen. A screen whose canvas is at least
// `wideWidth` units wide (a landscape phone) takes every panel in one row along the top edge; a narrower
// one (a portrait phone) stacks them in a few rows under the top edge. Either way the middle of the screen,
// where the creature plays, stays free. A panel is placed as it is added, and all are placed again when
// the screen changes shape (checked every frame). Limitation: a panel that slides (the upgrade panel)
// slides back to where it stood before such a change.
//
//   layout.Add(healthRect, {{0, 1}, {196, -30}}, {{0, 1}, {115, -24}});  // tall, wide
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"

namespace game {

class HudLayout : public engine::Component {
 public:
  /// Where one panel goes: its anchor (also its pivot) in the canvas and its offset from it, in canvas units.
  struct Placement {
    engine::Vec2 anchor{0.5f, 1};
    engine::Vec2 position{0};
  };
  enum class Shape { Tall, Wide };

  /// Canvas width from which the panels go in one row. [Limit: > 0]
  float wideWidth = 1900;

  void Add(engine::RectTransform& panel, Placement tall, Placement wide);
  /// The shape for a canvas of `canvasSize` units.
  Shape ShapeFor(engine::Vec2 canvasSize) const;
  /// The shape applied last; nothing before the first frame.
  std::optional<Shape> shape() const { return shape_; }
  /// Places every panel for `shape` now.
  void Apply(Shape shape);

 protected:
  void Update() override;

 private:
  std::optional<Shape> CanvasShape() const;

  struct Entry {
    engine::Ref<engine::RectTransform> panel;
    Placement tall;
    Placement wide;
  };
  std::vector<Entry> entries_;
  std::optional<Shape> shape_;
};

}  // namespace game
