// FrameTravel: how far an object moved since the frame before, for the looks that follow motion (the walk
// cycle, rolling wheels). After a jump that is no travel (a pooled enemy taken again elsewhere), Forget.
#pragma once

#include "engine/math/math.h"

namespace game {

class FrameTravel {
 public:
  /// The move from the position given last to `position`; none on the first call after Forget.
  engine::Vec3 Step(engine::Vec3 position) {
    const engine::Vec3 moved = known_ ? position - last_ : engine::Vec3(0);
    last_ = position;
    known_ = true;
    return moved;
  }
  void Forget() { known_ = false; }

 private:
  engine::Vec3 last_{0};
  bool known_ = false;
};

}  // namespace game
