// When a service record was made: the frame number and real seconds since the world started.
#pragma once

#include <cstdint>

namespace engine {

class World;

struct RecordTime {
  int64_t frame = 0;
  double realTime = 0;

  static RecordTime Now(const World& world);
};

}  // namespace engine
