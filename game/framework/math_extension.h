// Two numeric helpers of the framework.
#pragma once

namespace game {

class MathExtension {
 public:
  /// (value - from1) / (to1 - from1) * (to2 - from2) + from2, unclamped: values outside [from1, to1]
  /// map outside [from2, to2].
  static float Remap(float value, float from1, float to1, float from2, float to2);
  /// min <= value <= max, both ends inclusive.
  static bool IsInRange(float value, float min, float max);
};

}  // namespace game
