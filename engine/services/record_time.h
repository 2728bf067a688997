// When a service record was made: the frame number, real seconds since the world started and the frame's
// game time (scaled seconds).
#pragma once

#include <cstdint>

namespace engine {

class World;

struct RecordTime {
  int64_t frame = 0;
  double realTime = 0;
  double gameTime = 0;

  static RecordTime Now(const World& world);
};

}  // namespace engine
