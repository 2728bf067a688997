/*
 * Makes an object of several parts grabbable one part at a time, in the reverse of the listed
 * order. Parts listed as A, B, C open as C, B, A, each grab opening the next.
 */
#include "game/creature/multiple_tentacle_target.h"

#include "engine/log/log.h"
#include "game/creature/tentacle_target.h"

namespace game {

void MultipleTentacleTarget::Awake() {
  for (const engine::Ref<TentacleTarget>& part : tentacleTargets) {
    if (!part) {
      engine::Log::Warning("creature: MultipleTentacleTarget on '" + name() + "' lists a missing part");
      continue;
    }
    targetStack.push(part);
    // Every part is closed first; the one on top is opened after the loop, once the whole stack is
    // known.
    part->SetInOrderToGrab(false);
    part->OnGrab.Add(*this, [this] { Advance(); });
  }
  if (!targetStack.empty()) targetStack.top()->SetInOrderToGrab(true);
}

void MultipleTentacleTarget::Advance() {
  // The last part stays on the stack: taking it finishes the object.
  if (targetStack.size() <= 1) return;
  targetStack.pop();
  if (targetStack.top()) targetStack.top()->SetInOrderToGrab(true);
}

// Null when the list held no usable part.
TentacleTarget* MultipleTentacleTarget::CurrentTarget() const {
  return targetStack.empty() ? nullptr : targetStack.top().get();
}

}  // namespace game
