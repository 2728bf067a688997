// ArmorMeshDeactivator: grabbing a heavy soldier's armour takes it off the body (its renderer is
// switched off) with a puff left where it happened.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class ParticleEmitter;
class TentacleTarget;

class ArmorMeshDeactivator : public engine::Component {
 public:
  engine::Ref<TentacleTarget> armorTentacleTarget;
  engine::Ref<engine::SkinnedMeshRenderer> armorRenderer;
  engine::Ref<ParticleEmitter> grabParticle;

 protected:
  void Start() override;
};

}  // namespace game
