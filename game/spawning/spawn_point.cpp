/*
 * Draws one of eight directions around a centre and turns it into a jittered point at height 0.
 */
#include "game/spawning/spawn_point.h"

#include "engine/random/random.h"

namespace game {

SpawnPoint::Direction SpawnPoint::DrawDirection(engine::Random& random) {
  Direction side;
  side.a = random.Range(-1, 2);
  side.b = random.Range(-1, 2);
  // Without this the point would land on the centre itself, give or take the jitter.
  if (side.a == 0 && side.b == 0) side.a = 1;
  return side;
}

engine::Vec3 SpawnPoint::Place(Direction side, engine::Vec3 centre, float distanceX, float distanceZ,
                               float offset, engine::Random& random) {
  float jitterX = random.Range(-offset, offset);
  float jitterZ = random.Range(-offset, offset);
  // Side (1, -1), centre (0, 0, 0), distances 10 and 14 and jitters 0.5 and -0.3 give (10.5, 0,
  // -14.3).
  return {centre.x + static_cast<float>(side.a) * distanceX + jitterX, 0,
          centre.z + static_cast<float>(side.b) * distanceZ + jitterZ};
}

}  // namespace game
