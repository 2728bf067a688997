// Steps every live particle system once per frame after Update (AfterUpdate), in scaled time, so the
// drawing front end sees particles that match this frame's positions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class ParticleSystem;
class World;

class ParticleSimulation final : public WorldSystem {
 public:
  explicit ParticleSimulation(World& world) : world_(world) {}

  void AfterUpdate() override;

  /// Called by ParticleSystem on enable and disable.
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  /// The systems stepped each frame (enabled, on active objects), for drawing.
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

  /// A new random stream number for a system's own generator (0, 1, 2, ... in wake order).
  uint64_t NextRandomStream() { return nextStream_++; }

 private:
  World& world_;
  std::vector<ParticleSystem*> systems_;
  uint64_t nextStream_ = 0;
};

}  // namespace engine
