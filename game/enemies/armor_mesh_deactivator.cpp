/*
 * Start hooks one listener to the armour target's grab, and that listener does all the work;
 * without a target nothing is hooked.
 */
#include "game/enemies/armor_mesh_deactivator.h"

#include "engine/graphics/skinned_mesh_renderer.h"
#include "game/creature/tentacle_target.h"
#include "game/shared/particle_emitter.h"

namespace game {

void ArmorMeshDeactivator::Start() {
  if (!armorTentacleTarget) return;
  armorTentacleTarget->OnGrab.Add(*this, [this] {
    if (armorRenderer) armorRenderer->SetEnabled(false);
    if (grabParticle) grabParticle->PlayStayOnPosition();
  });
}

}  // namespace game
