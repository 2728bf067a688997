// RotationWriter: sets a limb's local rotation from a key that decides it (its pitch), and when the key
// is the one written last and the limb still holds what was stored, does not even make the rotation. A
// transform already skips a write of the value it holds; this spares building that value. The result is
// the same as writing it every time.
#pragma once

#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace game {

class RotationWriter {
 public:
  /// Sets make() as the local rotation, where `make` gives the same rotation for the same `key`.
  template <class Make>
  void WriteFor(engine::Transform& transform, float key, Make&& make) {
    if (keyed_ && SameKey(key) && Holds(transform)) return;
    transform.SetLocalRotation(make());
    Stored(transform, key);
  }

 private:
  bool SameKey(float key) const;
  bool Holds(const engine::Transform& transform) const;
  void Stored(const engine::Transform& transform, float key);

  engine::Quat stored_{1, 0, 0, 0};
  float key_ = 0;
  bool keyed_ = false;
};

}  // namespace game
