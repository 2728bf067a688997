// WorldDigest: a short fingerprint of a world's state, for telling whether two runs ended the same: the
// frame count and game time, and for every active object in the world's order its name, position, rotation
// and scale, and its components' kinds and enabled flags. Equal worlds give equal digests; a replay that
// left the recorded game almost surely gives another.
#pragma once

#include <string>

namespace engine {

class World;

class WorldDigest {
 public:
  /// Sixteen hexadecimal digits.
  static std::string Of(const World& world);
};

}  // namespace engine
