#include "game/creature/end_bone.h"

#include "engine/physics/collider.h"
#include "game/creature/tentacle_target.h"

namespace game {

void EndBone::OnTriggerEnter(engine::Collider& other) {
  if (other.GetComponent<TentacleTarget>()) OnTrigger.Raise();
}

}  // namespace game
