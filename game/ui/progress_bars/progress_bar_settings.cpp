/*
 * Turns the three bar settings into fixed text for log lines. A value outside the declared ones
 * still gets a name, "Original", "SameAsActual" or "None", so the result is never null.
 */
#include "game/ui/progress_bars/progress_bar_settings.h"

namespace game {

const char* ValueName(FillDirection direction) {
  return direction == FillDirection::Reverted ? "Reverted" : "Original";
}

const char* ValueName(VisualBehaviour behaviour) {
  return behaviour == VisualBehaviour::InvertedRelativeToActual ? "InvertedRelativeToActual" : "SameAsActual";
}

const char* ValueName(SmoothType type) {
  switch (type) {
    case SmoothType::VisuallyOnly:
      return "VisuallyOnly";
    case SmoothType::ActuallyAndVisually:
      return "ActuallyAndVisually";
    case SmoothType::None:
      break;
  }
  return "None";
}

}  // namespace game
