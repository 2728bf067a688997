/*
 * Registers enabled graphics for drawing and hit-testing and works out the colour they are shown
 * in. displayColor starts from the graphic's own colour, multiplies in the tint of the control
 * that targets it, then the alpha of the canvas groups above.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

void Graphic::OnEnable() {
  world().System<EventSystem>().registry().Add(*this);
}

void Graphic::OnDisable() {
  if (EventSystem* events = world().FindSystem<EventSystem>()) events->registry().Remove(*this);
}

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return Canvas::RootCanvasOf(transform());
}

Color Graphic::tint() const {
  const Selectable* source = tintSource_.get();
  // Without an explicit link, a control on the same object targets its graphic.
  if (!source) source = GetComponent<Selectable>();
  // A control counts only while it still targets this graphic, so an outdated link gives white.
  return source && source->targetGraphic() == this ? source->CurrentTint() : Color::White();
}

Color Graphic::displayColor() const {
  Color shown = Multiply(color_, tint());
  // Alphas multiply: colour 0.5, tint 1 and group 0.5 show as 0.25.
  shown.a *= CanvasGroup::Resolve(transform()).alpha;
  return shown;
}

}  // namespace engine
