/*
 * Stateless float helpers for scaling and bounds tests.
 */
#include "game/framework/math_extension.h"

namespace game {

float MathExtension::Remap(float value, float from1, float to1, float from2, float to2) {
  // from1 must differ from to1; Remap(5, 0, 10, 100, 200) is 0.5 * 100 + 100 = 150.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool MathExtension::IsInRange(float value, float min, float max) {
  return min <= value && value <= max;
}

}  // namespace game
