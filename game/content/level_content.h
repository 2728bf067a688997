// One level scene as authored: its ground and obstacles, the quota, the creature's values, the pools, the
// spawners that fill it and what is placed by hand.
//
// Sizes, positions and counts are bounded so that a level always loads within its budget: the navigation
// mesh is built from the ground and the obstacles at load, and Recast samples the ground in 0.3 m cells, so
// its time and memory grow with the ground's area (the largest level allowed, 200 x 200 m with 64
// obstacles, builds in about 0.1 s of one core and 22 MB; 2000 x 2000 m took 1.6 GB). Everything the
// spawners put in play at once stays within kMaxEnemiesInPlay. Each field names its limit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/shared/creature_settings.h"
#include "game/shared/limit.h"
#include "game/shared/spawner_settings.h"

namespace game {

struct ObstacleContent {
  /// On the ground: x and z within the ground, y (the foot of the box) in kHeight.
  engine::Vec3 center{0};
  /// Each side in kSize. [Limit: 0.01..200]
  engine::Vec3 size{1};
  static constexpr Limit kSize{0.01f, 200};
  static constexpr Limit kHeight{0, 50};
  /// Turn about the vertical, degrees. [Limit: -360..360]
  float yaw = 0;
  engine::Color color{0.55f, 0.57f, 0.62f, 1};
};

/// Angles about the vertical, in degrees. [Limit: -360..360]
inline constexpr Limit kYaw{-360, 360};

/// The spawners as authored are their settings records.
using SpawnPlacementContent = SpawnPlacementSettings;
using StartSpawnerContent = StartSpawnerSettings;
using EnemySpawnerContent = EnemySpawnerSettings;

struct PlacedEnemyContent {
  std::string kind;
  /// On the ground: x and z within the ground, y at most CreatureSettings::kMaxStartHeight.
  engine::Vec3 position{0};
  float yaw = 0;  ///< [Limit: kYaw]
};

struct FinishLineContent {
  /// x and z within the ground, y in ObstacleContent::kHeight.
  engine::Vec3 center{0};
  /// [Limit: ObstacleContent::kSize]
  engine::Vec3 size{1};
  /// Seconds from crossing to the win. [Limit: 0..60]
  float delay = 1;
  static constexpr Limit kDelay{0, 60};
};

struct LevelContent {
  /// Letters, digits, '_' and '-' only, at most kMaxSceneName of them: it names the level's file.
  std::string sceneName;
  static constexpr size_t kMaxSceneName = 64;
  /// [Limit: 1..100000] and reachable: an enemy spawner keeps enemies coming, or the start spawners and
  /// the placed enemies add up to it.
  int enemyCountToWin = 100;
  static constexpr IntLimit kEnemyCountToWin{1, 100000};
  /// Width (x) and depth (z) of the walkable ground, centred on the origin. [Limit: 10..200]
  engine::Vec2 groundSize{60, 60};
  static constexpr Limit kGroundSize{10, 200};
  engine::Color groundColor{0.45f, 0.62f, 0.38f, 1};
  /// [Limit: at most kMaxObstacles]
  std::vector<ObstacleContent> obstacles;
  static constexpr size_t kMaxObstacles = 64;
  CreatureSettings creature;
  /// Taps that destroy a helicopter in the mini-game. [Limit: 1..1000]
  int tapCountToDestroy = 10;
  static constexpr IntLimit kTapCountToDestroy{1, 1000};
  /// Enemy kinds that get a pool (tag = the kind's name).
  std::vector<std::string> pools;
  /// [Limit: at most kMaxSpawners of each kind]
  std::vector<StartSpawnerContent> startSpawners;
  std::vector<EnemySpawnerContent> enemySpawners;
  static constexpr size_t kMaxSpawners = 16;
  /// When set, a spawners manager lists every enemy spawner (and runs those at positions 0 and 2 only).
  bool useSpawnersManager = false;
  /// [Limit: at most kMaxPlaced]
  std::vector<PlacedEnemyContent> placed;
  static constexpr size_t kMaxPlaced = 100;
  std::optional<FinishLineContent> finishLine;

  /// The start spawners' counts, the enemy spawners' maxEnemyCount and the placed enemies together.
  static constexpr int kMaxEnemiesInPlay = 1000;
};

}  // namespace game
