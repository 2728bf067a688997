// A finish line: when the creature (a collider tagged "Player") enters its trigger volume, the try is won
// `delay` seconds later on the real clock.
#pragma once

#include "engine/core/component.h"

namespace game {

class Finish : public engine::Component {
 public:
  bool callWin = true;
  /// Seconds from the crossing to the win.
  float delay = 1;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
