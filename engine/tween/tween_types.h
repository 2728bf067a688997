// Small value types shared by the tween library: loop kinds, rotation modes and tween ids.
#pragma once

#include <cstdint>

namespace engine {

/// How a looping tween starts its next cycle.
enum class LoopType : uint8_t {
  /// Back to the values recorded when it first started, then forward again.
  Restart,
  /// Forward, then backward over the same path, alternately (tweens only; a sequence always restarts).
  Yoyo,
};

/// How a rotation to Euler angles turns.
enum class RotateMode : uint8_t {
  /// Each angle takes the shortest way (never more than 180 degrees about an axis).
  Fastest,
  /// The angles move from the start angles to the given ones as written: 0 to 720 spins twice.
  Beyond360,
};

/// Names one tween record of a TweenSystem; a stale id (its tween has been removed) finds nothing.
struct TweenId {
  uint32_t slot = 0;
  uint32_t serial = 0;  // 0: no tween
};

}  // namespace engine
