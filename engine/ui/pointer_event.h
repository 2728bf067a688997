// What a UI control hears of one pointer (a touch or the mouse) while it presses, drags and releases.
// Positions are screen pixels, origin bottom-left.
#pragma once

#include "engine/math/math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
  /// Movement since the previous event of this press.
  Vec2 delta{0};
};

}  // namespace engine
