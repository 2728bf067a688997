// Moves a UI element endlessly along a chain of cubic Bezier segments. Each route transform has four
// children, the control points P0..P3 of one segment (only their x and y are used).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"

namespace game {

class BezierFollower : public engine::Component {
 public:
  /// Curve parameter units per second: each segment takes 1 / speed seconds.
  float speed = 1;
  std::vector<engine::Ref<engine::Transform>> routes;
  int currentRouteIndex = 0;
  float tParam = 0;

 protected:
  void OnEnable() override;

 private:
  engine::Coroutine FollowRoutes();
  engine::Coroutine FollowSegment();
};

}  // namespace game
