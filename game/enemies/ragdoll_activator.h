// RagdollActivator: a grabbed person goes limp in the tentacle (its ragdoll is switched on).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class RagdollCharacter;
class TentacleTarget;

class RagdollActivator : public engine::Component {
 public:
  engine::Ref<RagdollCharacter> ragdollCharacter;
  engine::Ref<TentacleTarget> tentacleTarget;

 protected:
  void Start() override;
};

}  // namespace game
