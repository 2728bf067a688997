// IdleCheck: asks for a delayed interstitial (QuorvelAdsHelper) each time the player has left the joystick
// at rest for more than idleTime seconds of game time; any movement starts the count again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Joystick;
}

namespace game {

class IdleCheck : public engine::Component {
 public:
  engine::Ref<engine::Joystick> joystick;
  /// Scene setting. [Limit: > 0]
  float idleTime = 10;
  float elapsedTime = 0;
  bool isCounting = false;

  void StartTimer();
  void StopTimer() { isCounting = false; }

 protected:
  void Update() override;
};

}  // namespace game
