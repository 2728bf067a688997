// Spin: turns its object about one of its own axes at a steady rate in game time, on screen only (a
// rotor's blades, a tail rotor). A pause stops it.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class Spin : public engine::Component {
 public:
  /// The local axis it turns about (normalised when used).
  engine::Vec3 axis{0, 1, 0};
  /// Degrees per second; negative turns the other way.
  float degreesPerSecond = 900;

 protected:
  void Update() override;
};

}  // namespace game
