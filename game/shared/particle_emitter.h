// ParticleEmitter: plays a particle effect either attached to its owner (it moves with it) or left behind
// in the world where it started (blood, explosions, grab puffs). Either way the effect is first put back
// under its owner, so every play starts at the owner's current place.
//
//   blood.PlayStayOnPosition();   // sprays here while the creature moves on
//   muzzleFlash.PlayInParent();   // follows the gun
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleEmitter : public engine::Component {
 public:
  /// Authored: the effect, usually on a child of the owner.
  engine::Ref<engine::ParticleSystem> particle;
  /// The effect's parent, taken when the emitter wakes.
  engine::Ref<engine::Transform> startParent;
  /// Authored: the effect's local position under startParent (zero when not set).
  engine::Vec3 startLocalPosition{0};

  /// Back under startParent at startLocalPosition, then plays.
  void PlayInParent();
  /// Back under startParent at startLocalPosition, then detached (keeping its world place) and played.
  void PlayStayOnPosition();

 protected:
  void Awake() override;

 private:
  bool Reattach();
};

}  // namespace game
