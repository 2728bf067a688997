/*
 * Subscribes to the tentacle target's grab event at start; the ragdoll reference is tested only
 * when a grab happens.
 */
#include "game/enemies/ragdoll_activator.h"

#include "game/creature/tentacle_target.h"
#include "game/enemies/ragdoll_character.h"

namespace game {

void RagdollActivator::Start() {
  if (!tentacleTarget) return;
  tentacleTarget->OnGrab.Add(*this, [this] {
    if (ragdollCharacter) ragdollCharacter->ActivateFullRagdoll();
  });
}

}  // namespace game
