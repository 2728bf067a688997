// The framework demo's level settings: the quota and the stand-ins' timing.
#pragma once

#include "game/framework/scenes_load_type.h"

namespace game {

struct FrameworkDemoSettings {
  int enemyCountToWin = 10;
  /// Game seconds between two eats.
  float eatInterval = 0.2f;
  /// Game seconds from the level's start to the start press.
  float startDelay = 0.5f;
  /// Seconds from the win to the request for the next level.
  float nextLevelDelay = 0.5f;
  ScenesLoadType scenesLoadType = ScenesLoadType::RandomAfterLinear;
};

}  // namespace game
