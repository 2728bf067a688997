/*
 * Both play modes first put the effect back under its remembered parent, then play it there or
 * detached, and without a particle they log a warning and do nothing.
 */
#include "game/shared/particle_emitter.h"

#include "engine/effects/particle_system.h"
#include "engine/log/log.h"

namespace game {

void ParticleEmitter::Awake() {
  // Remembered once, because PlayStayOnPosition leaves the effect without a parent to read back.
  if (particle) startParent = particle->transform().parent();
}

bool ParticleEmitter::Reattach() {
  if (!particle) {
    engine::Log::Warning("effects: ParticleEmitter on '" + name() + "' has no particle system");
    return false;
  }
  engine::Transform& effect = particle->transform();
  effect.SetParent(startParent.get());
  effect.SetLocalPosition(startLocalPosition);
  return true;
}

void ParticleEmitter::PlayInParent() {
  if (!Reattach()) return;
  particle->Play();
}

void ParticleEmitter::PlayStayOnPosition() {
  if (!Reattach()) return;
  particle->transform().SetParent(nullptr);
  particle->Play();
}

}  // namespace game
