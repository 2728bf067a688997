// Deterministic hash-based helpers for procedural effects: seed mixing and smooth 1D gradient noise.
// Our own functions, so the same seed shakes and sprays the same way on every machine.
#pragma once

#include <cstdint>

namespace engine::noise {

/// A well-spread 64-bit seed for stream `stream` of the base seed (splitmix64 finaliser).
uint64_t MixSeed(uint64_t seed, uint64_t stream);

/// Smooth gradient noise in [-1, 1]: 0 at every whole x, continuous with a continuous slope, and a
/// different curve per seed. About one swing per unit of x.
float Gradient1D(float x, uint32_t seed);

}  // namespace engine::noise
