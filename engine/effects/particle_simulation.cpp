/*
 * Steps the registered particle systems in the order they were added; it holds plain pointers, so
 * a system must be removed before it dies.
 */
#include "engine/effects/particle_simulation.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/effects/particle_system.h"

namespace engine {

void ParticleSimulation::AfterUpdate() {
  float deltaTime = world_.time().deltaTime();
  for (ParticleSystem* system : systems_)
    system->Simulate(deltaTime);
}

void ParticleSimulation::Add(ParticleSystem& system) {
  // A duplicate entry would be simulated twice per frame.
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  std::erase(systems_, &system);
}

}  // namespace engine
