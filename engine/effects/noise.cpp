#include "engine/effects/noise.h"

#include <cmath>

namespace engine::noise {

uint64_t MixSeed(uint64_t seed, uint64_t stream) {
  uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (stream + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

namespace {

// The slope of the noise at lattice point `i`, in [-1, 1].
float LatticeGradient(int64_t i, uint32_t seed) {
  uint64_t h = MixSeed(seed, static_cast<uint64_t>(i));
  return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace

float Gradient1D(float x, uint32_t seed) {
  float cell = std::floor(x);
  float t = x - cell;
  auto i = static_cast<int64_t>(cell);
  float from = LatticeGradient(i, seed) * t;
  float to = LatticeGradient(i + 1, seed) * (t - 1.0f);
  float fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
  // The blend of two ramps peaks at 0.5 in magnitude; doubling fills [-1, 1].
  return 2.0f * (from + (to - from) * fade);
}

}  // namespace engine::noise
