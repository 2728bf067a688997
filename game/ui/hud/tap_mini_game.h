// The tapping overlay of the helicopter encounter: a full-screen button and an animated finger hint.
// Every Activate() adds one more click listener and one more finger animation, so after the start-up
// activation and one by an encounter each tap raises OnTap twice (the encounter counts on that).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"

namespace game {

class TapMiniGame : public engine::Component {
 public:
  engine::Ref<engine::Transform> fingerTransform;
  engine::Ref<engine::Button> button;
  float tapScale = 1.2f;
  float tapDuration = 0.6f;
  engine::Event<> OnTap;

  void Activate();
  /// An endless finger pulse: up to tapScale and back to the scale it had when the pulse was built.
  void DoTapAnimation();

 protected:
  void Start() override;
};

}  // namespace game
