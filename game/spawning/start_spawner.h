// StartSpawner: places a fixed number of enemies around the creature as soon as the level starts, before
// the try is launched: on the spawn rectangle (see SpawnPoint), which grows by the creature's "Size"
// level once per placed enemy. No navigation-mesh check and no cap; civilians keep their authored escape
// distance.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shared/spawner_settings.h"
#include "game/spawning/spawned_enemies.h"

namespace game {

class StartSpawner : public engine::Component {
 public:
  std::string enemyPoolTag;
  int count = StartSpawnerSettings{}.count;
  float randomOffset = StartSpawnerSettings{}.randomOffset;
  float spawnDistanceX = StartSpawnerSettings{}.spawnDistanceX;
  float spawnDistanceZ = StartSpawnerSettings{}.spawnDistanceZ;
  float spawnDistanceMultiplier = StartSpawnerSettings{}.spawnDistanceMultiplier;
  SpawnedEnemies spawnedEnemies;
  engine::Ref<engine::Transform> playerTransform;

 protected:
  void Start() override;

 private:
  void PlaceOne();
};

}  // namespace game
