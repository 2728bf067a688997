/*
 * Sets the world's target frame rate once, on Awake.
 */
#include "game/creature/framerate_lock.h"

#include "engine/core/world.h"

namespace game {

void FramerateLock::Awake() {
  world().time().SetTargetFrameRate(kFrameRate);
}

}  // namespace game
