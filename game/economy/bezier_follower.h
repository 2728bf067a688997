// Moves a UI element endlessly along a chain of cubic Bezier segments. Each route transform has four
// children, the control points P0..P3 of one segment (only their x and y are used). It moves only while
// enabled: disabling stops the loop where it is, enabling starts it again at the current route's start.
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
  void OnDisable() override;

 private:
  engine::Coroutine FollowRoutes();
  engine::Coroutine FollowSegment();

  engine::CoroutineId loop_ = 0;
};

}  // namespace game
