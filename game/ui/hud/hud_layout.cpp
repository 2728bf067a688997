#include "game/ui/hud/hud_layout.h"

#include "engine/ui/canvas.h"

namespace game {

void HudLayout::Add(engine::RectTransform& panel, Placement tall, Placement wide) {
  entries_.push_back({panel, tall, wide});
  // Placed at once for the screen there is, so components that note their panel's first place (the
  // sliding upgrade panel) note the right one.
  if (std::optional<Shape> now = CanvasShape()) Apply(*now);
}

std::optional<HudLayout::Shape> HudLayout::CanvasShape() const {
  const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(transform());
  if (!canvas) return std::nullopt;
  return ShapeFor(canvas->size());
}

HudLayout::Shape HudLayout::ShapeFor(engine::Vec2 canvasSize) const {
  return canvasSize.x >= wideWidth ? Shape::Wide : Shape::Tall;
}

void HudLayout::Apply(Shape shape) {
  shape_ = shape;
  for (const Entry& entry : entries_) {
    if (!entry.panel) continue;
    const Placement& place = shape == Shape::Wide ? entry.wide : entry.tall;
    entry.panel->SetAnchors(place.anchor, place.anchor);
    entry.panel->SetPivot(place.anchor);
    entry.panel->SetAnchoredPosition(place.position);
  }
}

void HudLayout::Update() {
  std::optional<Shape> now = CanvasShape();
  if (now && now != shape_) Apply(*now);
}

}  // namespace game
