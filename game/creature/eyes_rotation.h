// EyesRotation: turns the current skin's eyes to look against the direction of travel once the stick is
// pushed past 0.1; they settle within a frame or two and keep their pose while the stick rests.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerMovement;
class PlayerSkinChanger;

class EyesRotation : public engine::Component {
 public:
  static constexpr float kTurnRate = 100;

  engine::Ref<PlayerMovement> movement;
  engine::Ref<PlayerSkinChanger> skinChanger;

 protected:
  void Update() override;
};

}  // namespace game
