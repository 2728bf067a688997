// SpawnPoint: where the spawners put enemies: on the ring of a rectangle around the creature, with a
// uniform jitter. A side is drawn as two whole numbers a, b in {-1, 0, 1}; (0, 0) becomes (1, 0), so
// (1, 0) comes out with probability 2/9 and every other direction with 1/9. Corners are not normalised.
//
//   SpawnPoint::Direction side = SpawnPoint::DrawDirection(world.random());
//   Vec3 at = SpawnPoint::Place(side, player.position(), distanceX, distanceZ, randomOffset, world.random());
#pragma once

#include "engine/math/math.h"

namespace engine {
class Random;
}

namespace game {

class SpawnPoint {
 public:
  struct Direction {
    int a = 1;
    int b = 0;
  };

  /// Draws a, then b, each with Random::Range(-1, 2).
  static Direction DrawDirection(engine::Random& random);
  /// (centre.x + a dx + jx, 0, centre.z + b dz + jz), jx then jz drawn from [-offset, offset].
  static engine::Vec3 Place(Direction side, engine::Vec3 centre, float distanceX, float distanceZ,
                            float offset, engine::Random& random);
};

}  // namespace game
