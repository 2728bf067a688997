// Cached animation-parameter hashes of the framework's animation controllers (the finish stars).
#pragma once

#include <cstdint>

#include "engine/animation/animator_hash.h"

namespace game {

class AnimatorHashes {
 public:
  // Computed at compile time, so they are valid before any code runs; CacheHashes() recomputes them.
  static inline int32_t Idle = engine::AnimatorHash("Idle");
  static inline int32_t FinishStarPopup = engine::AnimatorHash("FinishStarPopup");

  static void CacheHashes();
};

}  // namespace game
