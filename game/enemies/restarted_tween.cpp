/*
 * Slides a two-slot window over the runs, killing the older before its handle is overwritten.
 */
#include "game/enemies/restarted_tween.h"

namespace game {

void RestartedTween::Restart(engine::Tween newest) {
  previous_.Kill();
  previous_ = newest_;
  newest_ = newest;
}

}  // namespace game
