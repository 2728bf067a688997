/*
 * Hands a character's limbs back and forth between animation and physics by pairing the animator's
 * enabled state with the limbs' kinematic flag.
 */
#include "game/enemies/ragdoll_character.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace game {

void RagdollCharacter::OnEnable() {
  // Runs at every enable, so a character reused after going limp gets kinematic limbs again; the
  // animator is not switched back on here.
  if (kinematicOnStart) SetLimbsKinematic(true);
}

void RagdollCharacter::ActivateFullRagdoll() {
  SetAnimatorEnabled(false);
  if (kinematicOnStart) SetLimbsKinematic(false);
}

void RagdollCharacter::DeactivateRagdoll() {
  SetAnimatorEnabled(true);
  SetLimbsKinematic(true);
}

void RagdollCharacter::AddForce(engine::Vec3 impulse) {
  for (const auto& limb : rbs) {
    if (limb) limb->AddForce(impulse, engine::ForceMode::Impulse);
  }
}

float RagdollCharacter::ragdollVelocity() const {
  // The first entry stands for the whole body, so the order of rbs matters.
  if (rbs.empty() || !rbs.front()) return 0;
  return glm::length(rbs.front()->velocity());
}

void RagdollCharacter::SetLimbsKinematic(bool kinematic) {
  for (const auto& limb : rbs) {
    if (limb) limb->SetIsKinematic(kinematic);
  }
}

void RagdollCharacter::SetAnimatorEnabled(bool enabled) {
  // The controller of the look worn: on this object, or on the active look below it.
  if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) animator->SetEnabled(enabled);
}

}  // namespace game
