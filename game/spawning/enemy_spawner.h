// EnemySpawner: keeps adding enemies from one pool during play, one attempt every spawnPeriod, up to
// maxEnemyCount of its own living enemies, on a rectangle around the creature (see SpawnPoint) and only
// where the navigation mesh lies within 1 unit of the point. Every eat by the creature shortens the
// period of each enabled spawner by decreaseStep, down to minPeriod. When play starts the rectangle
// widens with the creature's "Size" upgrade level.
//
// Idle until the try is launched; stops for good once the creature is dead. A civilian it spawns escapes
// 3 units beyond the current Z distance (plus its own "Size" bonus).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/shared/spawner_settings.h"
#include "game/spawning/spawned_enemies.h"

namespace game {

class Health;
class TentaclesManager;

class EnemySpawner : public engine::Component {
 public:
  /// A candidate further than this from the navigation mesh is skipped.
  static constexpr float kMeshSearchDistance = 1;
  /// A spawned civilian escapes this far beyond spawnDistanceZ.
  static constexpr float kEscapeMargin = 3;

  std::string enemyPoolTag;
  float randomOffset = EnemySpawnerSettings{}.randomOffset;
  float spawnDistanceX = EnemySpawnerSettings{}.spawnDistanceX;
  float spawnDistanceZ = EnemySpawnerSettings{}.spawnDistanceZ;
  float spawnDistanceMultiplier = EnemySpawnerSettings{}.spawnDistanceMultiplier;
  float spawnPeriod = EnemySpawnerSettings{}.spawnPeriod;
  float decreaseStep = EnemySpawnerSettings{}.decreaseStep;
  float minPeriod = EnemySpawnerSettings{}.minPeriod;
  int maxEnemyCount = EnemySpawnerSettings{}.maxEnemyCount;
  engine::Ref<engine::Transform> player;
  engine::Ref<TentaclesManager> tentaclesManager;
  engine::Ref<Health> playerHealth;
  float elapsedTime = 0;
  SpawnedEnemies spawnedEnemies;

  /// The living enemies of this spawner.
  int SpawnedCount() { return spawnedEnemies.Count(); }
  /// One attempt: nothing at the cap, off the mesh or from an unknown pool.
  void TrySpawn();
  void DecreasePeriod();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void WidenBySize();
};

}  // namespace game
