/*
 * Takes frame number, real time and game time from the world's clock together.
 */
#include "engine/services/record_time.h"

#include "engine/core/world.h"

namespace engine {

RecordTime RecordTime::Now(const World& world) {
  return RecordTime{world.time().frameCount(), world.time().realtimeSinceStartup(), world.time().time()};
}

}  // namespace engine
