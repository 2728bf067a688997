/*
 * Records the grab first, so OnGrab listeners already read Grabbed() as true.
 */
#include "game/creature/tentacle_target.h"

namespace game {

void TentacleTarget::Grab() {
  isGrabbed = true;
  OnGrab.Raise();
}

}  // namespace game
