// A character whose limbs are rigid bodies: animated (kinematic limbs) until it goes limp as a ragdoll.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"

namespace game {

class RagdollCharacter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rbs;
  /// The limbs start kinematic (driven by the animation) and only a full ragdoll lets physics move them.
  bool kinematicOnStart = true;

  /// Stops the animation; with kinematicOnStart the limbs are handed to physics too.
  void ActivateFullRagdoll();
  /// Animation back on, every limb kinematic.
  void DeactivateRagdoll();
  /// An instant change of momentum on every limb.
  void AddForce(engine::Vec3 impulse);
  /// Speed of the first limb (0 without limbs).
  float ragdollVelocity() const;

 protected:
  void OnEnable() override;

 private:
  void SetLimbsKinematic(bool kinematic);
  void SetAnimatorEnabled(bool enabled);
};

}  // namespace game
