#include "game/ui/level_end/directional_indicator_arc.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void DirectionalIndicator_Arc::Update() {
  if (!rollBar) return;
  float a = rollBar->value();
  if (smoothStep != 0) {
    const float factor = std::clamp(smoothStep * world().time().fixedDeltaTime(), 0.0f, 1.0f);
    a = smoothedAmount + (a - smoothedAmount) * factor;
  }
  smoothedAmount = a;
  // A slider whose maximum is 0 would turn the needle by a division by zero: it stays upright.
  const float maximum = rollBar->maxValue();
  resultRotation.z = maximum != 0 ? a / maximum * step : 0;
  if (pinContainer) pinContainer->SetLocalEulerAngles(resultRotation);
}

}  // namespace game
