// RestartedTween: a tween that its owner starts again every frame toward a moving goal (a soldier
// turning to the creature, a turret aiming, a body tilting), kept cheap.
//
// Tweens of one property run in creation order, so the newest writes last, having taken its start from
// what the one before it wrote in that same pass; every older run only writes values that the one before
// the newest overwrites before anything reads them. Keeping the two newest runs and killing the rest
// therefore shows exactly what keeping them all would, with two live tweens instead of one per frame of
// the duration. Only for tweens without completion callbacks.
//
//   facing_.Restart(engine::Tweens::Rotate(transform(), aim, 0.3f));
#pragma once

#include "engine/tween/tween.h"

namespace game {

class RestartedTween {
 public:
  /// Takes the run just started; the run two before it is killed.
  void Restart(engine::Tween newest);

 private:
  engine::Tween previous_;
  engine::Tween newest_;
};

}  // namespace game
