// PopInOnEnable: each time its object is shown it grows from nothing to its own size with a slight
// overshoot (a lit star popping in).
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class PopInOnEnable : public engine::Component {
 public:
  /// Seconds of game time.
  float duration = 0.35f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Vec3 size_{1};
};

}  // namespace game
