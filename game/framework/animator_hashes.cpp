/*
 * Recomputes the hashes from the same names as the header's initialisers, so a call leaves their
 * values unchanged.
 */
#include "game/framework/animator_hashes.h"

namespace game {

void AnimatorHashes::CacheHashes() {
  Idle = engine::AnimatorHash("Idle");
  FinishStarPopup = engine::AnimatorHash("FinishStarPopup");
}

}  // namespace game
