// SpawnerProgress: one entry of a level's spawner list: the spawner and the eaten count from which it
// should run.
#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace game {

class EnemySpawner;

struct SpawnerProgress {
  engine::Ref<EnemySpawner> enemySpawner;
  int32_t eatCountToSpawn = 0;
};

}  // namespace game
