// ShowcaseOrbiter: moves its object round a circle in the x-z plane (and bobs it), turning it along its
// path: the showcase's crowd, the tentacles' prey and the moving fountain.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace render {

class ShowcaseOrbiter : public engine::Component {
 public:
  engine::Vec3 centre{0};
  float radius = 5;
  /// Radians per second; negative goes clockwise seen from above.
  float angularSpeed = 0.5f;
  float phase = 0;
  float bobHeight = 0;
  float bobSpeed = 2;
  /// Height of the path above the centre.
  float height = 0.5f;

 protected:
  void Update() override;
};

}  // namespace render
