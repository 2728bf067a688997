// HelicopterDetectorRig: the creature's helicopter detector (a trigger sphere) and the tornado it raises
// during a tap mini-game, built onto a creature rig. The scene needs a TapMiniGame built before it.
#pragma once

namespace engine {
class World;
}

namespace game {

class CreatureRig;
class HelicopterDetector;

class HelicopterDetectorRig {
 public:
  static HelicopterDetector& Build(engine::World& world, const CreatureRig& rig, int tapCountToDestroy,
                                   float radius);
};

}  // namespace game
