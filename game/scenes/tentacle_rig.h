// TentacleRig: builds one tentacle of a skin's ring: the tentacle object with its reach sphere and tail
// chain, the IK target, the stretch bone, the bone chain and the end bone with its tip trigger.
//
//   Tentacle& tentacle = TentacleRig::Build(world, ring, settings, index, material, looks.tentacle);
//
// The tentacle stands on the ring at its index's angle, its chain rising outward along the tentacle's
// local y axis (the stretch bone's y scale lengthens it).
#pragma once

#include "engine/graphics/material.h"
#include "game/content/creature_looks.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class Tentacle;
struct CreatureSettings;

class TentacleRig {
 public:
  /// Degrees the resting chain leans from straight up toward the outside.
  static constexpr float kOutwardLean = 70;

  /// The bones taper from `look.rootThickness` toward the tip.
  static Tentacle& Build(engine::World& world, engine::Transform& ring, const CreatureSettings& settings,
                         int index, const engine::Material& material, const CreatureLooks::Tentacle& look);
};

}  // namespace game
