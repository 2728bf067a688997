// RotationWriter: sets a transform's local rotation for the looks that pose parts every frame (limbs,
// wheels), leaving the transform alone when the rotation asked for is the one set last and the transform
// still holds it, so a part that does not move costs no write. The result is the same as setting it every
// time: a rewrite would store the same value.
#pragma once

#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace game {

class RotationWriter {
 public:
  /// Sets `rotation` (normalised, as Transform::SetLocalRotation stores it) unless nothing would change.
  void Write(engine::Transform& transform, engine::Quat rotation);

 private:
  engine::Quat asked_{1, 0, 0, 0};
  engine::Quat stored_{1, 0, 0, 0};
  bool written_ = false;
};

}  // namespace game
