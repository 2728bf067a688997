// The spawners' tunables: where around the creature they place enemies, how many, how often. Each has its
// one default here, next to the inclusive limit the content reader holds it to; the levels' content fills
// these and the spawner components start from them too. Distances are metres from the creature, periods
// seconds. The limits keep a level within its budget (see LevelContent).
#pragma once

#include <string>

#include "game/shared/limit.h"

namespace game {

/// What both kinds of spawner share: the pool they draw from and where around the creature they place.
struct SpawnPlacementSettings {
  std::string pool;
  /// [Limit: 0..100]
  float randomOffset = 1;
  static constexpr Limit kRandomOffset{0, 100};
  /// Spawn points are kept on the ground. [Limit: 0..200]
  float spawnDistanceX = 10;
  float spawnDistanceZ = 14;
  static constexpr Limit kSpawnDistance{0, 200};
  /// [Limit: 0..10]
  float spawnDistanceMultiplier = 1;
  static constexpr Limit kSpawnDistanceMultiplier{0, 10};
};

/// Places its enemies once, when the level loads, closer in than an enemy spawner.
struct StartSpawnerSettings : SpawnPlacementSettings {
  StartSpawnerSettings() {
    spawnDistanceX = 8;
    spawnDistanceZ = 10;
  }
  /// [Limit: 0..500]
  int count = 0;
  static constexpr IntLimit kCount{0, 500};
};

struct EnemySpawnerSettings : SpawnPlacementSettings {
  /// Seconds between two spawns, shortened by decreaseStep down to minPeriod. [Limit: 0.01..600]
  float spawnPeriod = 2;
  float minPeriod = 0.5f;
  static constexpr Limit kPeriod{0.01f, 600};
  /// [Limit: 0..600]
  float decreaseStep = 0.05f;
  static constexpr Limit kDecreaseStep{0, 600};
  /// Enemies of this spawner in play at once. [Limit: 0..500]
  int maxEnemyCount = 10;
  static constexpr IntLimit kMaxEnemyCount{0, 500};
  /// For the spawners manager: the eaten count from which this spawner should run. [Limit: 0..100000]
  int eatCountToSpawn = 0;
  static constexpr IntLimit kEatCountToSpawn{0, 100000};
};

}  // namespace game
