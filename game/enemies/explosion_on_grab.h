// ExplosionOnGrab: grabbing a vehicle's cabin sets off an explosion left where it happened and a camera
// shake.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ParticleEmitter;
class TentacleTarget;

class ExplosionOnGrab : public engine::Component {
 public:
  engine::Ref<TentacleTarget> cabinTentacleTarget;
  engine::Ref<ParticleEmitter> explosion;

 protected:
  void Start() override;

 private:
  void Explode();
};

}  // namespace game
