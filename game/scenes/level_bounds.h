// LevelBounds: keeps the creature on the level's ground. After each frame's movement its root is held
// inside the ground rectangle, less a margin, so neither a player's thumb nor a fleeing creature can walk
// it off into the void.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace game {

class LevelBounds : public engine::Component {
 public:
  /// The object held inside (the creature's root).
  engine::Ref<engine::Transform> held;
  /// Half the width (x) and depth (z) of the ground, centred on the origin.
  engine::Vec2 halfSize{30, 30};
  float margin = 1.0f;

  /// The point itself when inside, else the nearest point inside.
  engine::Vec3 Clamp(engine::Vec3 point) const;

 protected:
  void LateUpdate() override;
};

}  // namespace game
