// DemoEater: the framework demo's stand-in creature. While the try runs it eats one target per interval
// by raising the hub's OnEat, which the hub counts toward the win.
#pragma once

#include "engine/core/component.h"

namespace game {

class DemoEater : public engine::Component {
 public:
  /// Scene setting: game seconds between two eats.
  float eatInterval = 0.2f;

 protected:
  void Update() override;

 private:
  float accumulator_ = 0;
};

}  // namespace game
