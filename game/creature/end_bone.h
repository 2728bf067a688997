// EndBone: the sensor at a tentacle's tip. Raises OnTrigger whenever a grabbable object touches the tip's
// trigger volume; the tentacle decides what the contact means.
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace game {

class EndBone : public engine::Component {
 public:
  engine::Event<> OnTrigger;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
