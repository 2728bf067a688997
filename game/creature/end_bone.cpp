/*
 * Reports contacts between the tip's colliders and grabbable objects, as an event when a contact
 * begins and as a direct query at any time.
 */
#include "game/creature/end_bone.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/creature/tentacle_target.h"

namespace game {

void EndBone::OnTriggerEnter(engine::Collider& other) {
  if (other.GetComponent<TentacleTarget>()) OnTrigger.Raise();
}

bool EndBone::Touches(const TentacleTarget& target) const {
  const engine::PhysicsWorld& physics = world().System<engine::PhysicsWorld>();
  // Tries each pair of colliders and stops at the first that touches; if either object has none,
  // the answer is false.
  for (const engine::Collider* tip : gameObject().GetComponents<engine::Collider>()) {
    for (const engine::Collider* body : target.gameObject().GetComponents<engine::Collider>()) {
      if (physics.Touching(*tip, *body)) return true;
    }
  }
  return false;
}

}  // namespace game
