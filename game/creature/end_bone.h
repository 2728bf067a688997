// EndBone: the sensor at a tentacle's tip. Raises OnTrigger whenever a grabbable object touches the tip's
// trigger volume; the tentacle decides what the contact means. Touches answers for a target that was already
// inside the tip when the tentacle started to care (no new contact comes for it).
#pragma once

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace game {

class TentacleTarget;

class EndBone : public engine::Component {
 public:
  engine::Event<> OnTrigger;

  /// True when a collider of the tip touches one of the target's own colliders now.
  bool Touches(const TentacleTarget& target) const;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
