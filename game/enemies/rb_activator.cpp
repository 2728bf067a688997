#include "game/enemies/rb_activator.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/creature/tentacle_target.h"

namespace game {

void RBActivator::Start() {
  if (tentacleTarget) {
    tentacleTarget->OnGrab.Add(*this, [this] {
      if (physicsBody) physicsBody->SetIsKinematic(false);
    });
  }
  if (weaponTentacleTarget) {
    weaponTentacleTarget->OnGrab.Add(*this, [this] {
      if (boxCollider) boxCollider->SetEnabled(false);
    });
  }
}

}  // namespace game
