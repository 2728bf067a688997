#include "game/enemies/rb_activator.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/creature/tentacle_target.h"

namespace game {

void RBActivator::Start() {
  if (tentacleTarget) {
    tentacleTarget->OnGrab.Add(*this, [this] {
      if (!physicsBody) return;
      // A template may keep the body off until it is needed.
      physicsBody->SetEnabled(true);
      physicsBody->SetIsKinematic(false);
    });
  }
  if (weaponTentacleTarget) {
    weaponTentacleTarget->OnGrab.Add(*this, [this] {
      if (boxCollider) boxCollider->SetEnabled(false);
    });
  }
}

}  // namespace game
