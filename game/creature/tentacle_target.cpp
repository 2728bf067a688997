#include "game/creature/tentacle_target.h"

#include "game/creature/scene_roster.h"

namespace game {

void TentacleTarget::Grab() {
  isGrabbed = true;
  OnGrab.Raise();
}

void TentacleTarget::Awake() {
  SceneRoster<TentacleTarget>::Of(world()).Join(*this);
}

void TentacleTarget::OnEnable() {
  SceneRoster<TentacleTarget>::Of(world()).Join(*this);
}

void TentacleTarget::OnDisable() {
  SceneRoster<TentacleTarget>::Of(world()).LeaveIfInactive(*this);
}

void TentacleTarget::OnDestroy() {
  SceneRoster<TentacleTarget>::Of(world()).Leave(*this);
}

}  // namespace game
