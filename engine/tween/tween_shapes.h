// The shapes of the punch and jump tweens as pure functions of the eased progress t in [0, 1].
#pragma once

namespace engine::tween_shapes {

/// Swings of a punch of `duration` seconds at `vibrato` swings per second; never fewer than 2 (out and home).
int PunchSwings(float duration, int vibrato);

/// Offset of a punch, as a fraction of the punch vector: it swings out to +1, back to -elasticity × the
/// decayed amplitude, out again, ..., with the amplitude falling linearly and ending at exactly 0 at t = 1
/// (also 0 at t = 0). Always within [-elasticity, 1]. [Limit: swings >= 2, 0 <= elasticity <= 1]
float PunchOffset(float t, int swings, float elasticity);

/// Height of a jump arc as a fraction of the jump power: `jumps` parabolic arcs over t in [0, 1], each 0 at
/// its start and end and 1 at its middle. [Limit: jumps >= 1]
float JumpHeight(float t, int jumps);

}  // namespace engine::tween_shapes
