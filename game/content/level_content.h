// One level scene as authored: its ground and obstacles, the quota, the creature's values, the pools, the
// spawners that fill it and what is placed by hand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/shared/creature_settings.h"

namespace game {

struct ObstacleContent {
  engine::Vec3 center{0};
  engine::Vec3 size{1};
  /// Turn about the vertical, degrees.
  float yaw = 0;
  engine::Color color{0.55f, 0.57f, 0.62f, 1};
};

/// What both kinds of spawner share: the pool they draw from and where around the creature they place.
struct SpawnPlacementContent {
  std::string pool;
  float randomOffset = 0;
  float spawnDistanceX = 0;
  float spawnDistanceZ = 0;
  float spawnDistanceMultiplier = 1;
};

struct StartSpawnerContent : SpawnPlacementContent {
  int count = 0;
};

struct EnemySpawnerContent : SpawnPlacementContent {
  float spawnPeriod = 1;
  float decreaseStep = 0;
  float minPeriod = 0.2f;
  int maxEnemyCount = 1;
  /// For the spawners manager: the eaten count from which this spawner should run.
  int eatCountToSpawn = 0;
};

struct PlacedEnemyContent {
  std::string kind;
  engine::Vec3 position{0};
  float yaw = 0;
};

struct FinishLineContent {
  engine::Vec3 center{0};
  engine::Vec3 size{1};
  float delay = 1;
};

struct LevelContent {
  std::string sceneName;
  int enemyCountToWin = 100;
  /// Width (x) and depth (z) of the walkable ground, centred on the origin.
  engine::Vec2 groundSize{60, 60};
  engine::Color groundColor{0.45f, 0.62f, 0.38f, 1};
  std::vector<ObstacleContent> obstacles;
  CreatureSettings creature;
  /// Taps that destroy a helicopter in the mini-game.
  int tapCountToDestroy = 10;
  /// Enemy kinds that get a pool (tag = the kind's name).
  std::vector<std::string> pools;
  std::vector<StartSpawnerContent> startSpawners;
  std::vector<EnemySpawnerContent> enemySpawners;
  /// When set, a spawners manager lists every enemy spawner (and runs those at positions 0 and 2 only).
  bool useSpawnersManager = false;
  std::vector<PlacedEnemyContent> placed;
  std::optional<FinishLineContent> finishLine;
};

}  // namespace game
