// SpawnersManager: decides at level start which of the level's spawners run: it disables every listed
// spawner and enables those at positions 0 and 2 of the list (where the list has them).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/spawning/spawner_progress.h"

namespace game {

class SpawnersManager : public engine::Component {
 public:
  std::vector<SpawnerProgress> spawners;
  /// Authored; not read.
  std::vector<SpawnerProgress> spawnersAB;

  /// Enables the listed spawners whose eatCountToSpawn is at most the hub's eaten count, disables the rest.
  void TryStartSpawners();

 protected:
  void Start() override;
};

}  // namespace game
