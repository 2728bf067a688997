/*
 * Sends pointer clicks and clicks from code through one interactability check.
 */
#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  Click();
}

}  // namespace engine
