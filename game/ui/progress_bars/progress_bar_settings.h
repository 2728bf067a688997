// The authored settings every progress bar shares: which way its image fills, whether the picture follows
// the value or its opposite, and how the bar moves toward a new value.
#pragma once

#include <cstdint>

namespace game {

enum class FillDirection : int32_t { Original = 0, Reverted = 1 };

enum class VisualBehaviour : int32_t { SameAsActual = 0, InvertedRelativeToActual = 1 };

enum class SmoothType : int32_t {
  /// The value and the fill jump to the new value.
  None = 0,
  /// The value jumps (and may finish the bar at once); the fill catches up over the following physics steps.
  VisuallyOnly = 1,
  /// The value itself moves toward the new one over the following physics steps, the fill with it.
  ActuallyAndVisually = 2,
};

/// The value names, as the bars' log lines print them.
const char* ValueName(FillDirection direction);
const char* ValueName(VisualBehaviour behaviour);
const char* ValueName(SmoothType type);

}  // namespace game
