// TentacleTarget: makes an object grabbable by the creature's tentacles (civilians, soldiers, vehicles and
// their parts) and tells its owner when it is grabbed and when it leaves play. The targets of a world are
// listed in its SceneRoster<TentacleTarget>.
#pragma once

#include "engine/events/event.h"
#include "game/creature/scene_roster_member.h"

namespace game {

class TentacleTarget : public SceneRosterMember<TentacleTarget> {
 public:
  /// Scene setting: an eaten target that counts as human pays a coin and counts toward the win.
  bool countAsHuman = true;

  /// Raised when a tentacle takes hold of the target.
  engine::Event<> OnGrab;
  /// Raised when the target leaves play: eaten, or escaped.
  engine::Event<> OnEat;

  bool CountAsHuman() const { return countAsHuman; }
  /// Once grabbed, always grabbed.
  bool Grabbed() const { return isGrabbed; }
  /// While false no tentacle reaches for the target.
  bool InOrderToGrab() const { return inOrderToGrab; }
  void SetInOrderToGrab(bool value) { inOrderToGrab = value; }

  /// Marks the target grabbed, then raises OnGrab.
  void Grab();

 private:
  bool isGrabbed = false;
  bool inOrderToGrab = true;
};

}  // namespace game
