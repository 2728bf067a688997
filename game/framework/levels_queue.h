// LevelsQueue: the authored, ordered list of level scenes (a data asset that content fills).
// Expected of the content: not empty, at least one repeatable level, and two levels or more for the
// random orders. LevelManager logs and falls back where this does not hold.
#pragma once

#include <vector>

#include "game/framework/playable_level.h"

namespace game {

struct LevelsQueue {
  std::vector<PlayableLevel> levels;
};

}  // namespace game
