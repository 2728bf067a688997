#include "engine/tween/tween_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_shapes {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The extreme reached at the end of swing k: outward swings at even k, swings back at odd k, the
// amplitude shrinking linearly; the last swing lands at rest.
float Extreme(int k, int swings, float elasticity) {
  if (k < 0 || k >= swings - 1) return 0;
  float amplitude = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
  return k % 2 == 0 ? amplitude : -elasticity * amplitude;
}

}  // namespace

int PunchSwings(float duration, int vibrato) {
  float swings = std::round(std::max(0.0f, duration) * static_cast<float>(std::max(0, vibrato)));
  return std::max(2, static_cast<int>(std::min(swings, 10000.0f)));
}

float PunchOffset(float t, int swings, float elasticity) {
  if (!(t > 0) || t >= 1) return 0;
  swings = std::max(2, swings);
  float position = t * static_cast<float>(swings);
  int swing = std::min(static_cast<int>(position), swings - 1);
  float within = position - static_cast<float>(swing);
  // Each swing eases in and out between its two extremes, like a spring passing its turning points.
  float smooth = (1.0f - std::cos(within * kPi)) / 2.0f;
  float from = Extreme(swing - 1, swings, elasticity);
  float to = Extreme(swing, swings, elasticity);
  return from + (to - from) * smooth;
}

float JumpHeight(float t, int jumps) {
  if (!(t > 0) || t >= 1) return 0;
  float position = t * static_cast<float>(std::max(1, jumps));
  float within = position - std::floor(position);
  return 4.0f * within * (1.0f - within);
}

}  // namespace engine::tween_shapes
