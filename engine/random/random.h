// The world's one seeded random generator (PCG32): the same seed gives the same game on every machine,
// because the distributions below are our own rather than the standard library's.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Reseed(seed); }

  void Reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  /// Uniform 32-bit value.
  uint32_t NextUInt();
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
  uint64_t seed_ = 0;
};

}  // namespace engine
