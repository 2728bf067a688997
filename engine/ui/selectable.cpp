/*
 * Decides whether a control reacts and which tint its graphic gets, keeping the link between
 * control and graphic in step on both sides.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::Resolve(transform()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetChosen_ = true;
  // The old graphic is let go only if this control still holds it; another may have claimed it
  // since.
  if (Graphic* old = targetGraphic_.get(); old && old->tintSource_ == this) old->tintSource_.Reset();
  targetGraphic_ = graphic;
  if (graphic) graphic->tintSource_ = this;
}

Graphic* Selectable::targetGraphic() const {
  // A graphic explicitly set to null stays null, without falling back to the object's own.
  return targetChosen_ ? targetGraphic_.get() : GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
  if (transition_ == Transition::None) return Color::White();
  if (!IsInteractable()) return colors_.disabled;
  return pressed_ ? colors_.pressed : colors_.normal;
}

}  // namespace engine
