// Spins its object about the world vertical at 100 degrees per second, keeping its x and z angles.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class Rotate : public engine::Component {
 public:
  /// World Euler angles in degrees, taken when the object first becomes active.
  engine::Vec3 angle{0};

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
