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
  /// As Write(make()), where `make` gives the same rotation for the same `key` (a limb's pitch): an
  /// unchanged key does not even make the rotation.
  template <class Make>
  void WriteFor(engine::Transform& transform, float key, Make&& make) {
    if (keyed_ && SameKey(key) && Holds(transform)) return;
    Write(transform, make());
    key_ = key;
    keyed_ = true;
  }

 private:
  bool SameKey(float key) const;
  bool Holds(const engine::Transform& transform) const;

  engine::Quat asked_{1, 0, 0, 0};
  engine::Quat stored_{1, 0, 0, 0};
  float key_ = 0;
  bool written_ = false;
  bool keyed_ = false;
};

}  // namespace game
