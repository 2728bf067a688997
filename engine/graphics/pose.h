// A world position and rotation, without scale: where a camera looks from.
#pragma once

#include "engine/math/math.h"

namespace engine {

struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};

  Vec3 forward() const { return rotation * math::kForward; }
  Vec3 up() const { return rotation * math::kUp; }
  Vec3 right() const { return rotation * math::kRight; }
};

}  // namespace engine
