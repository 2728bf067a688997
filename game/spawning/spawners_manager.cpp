/*
 * Switches listed spawners on and off, either by fixed position at start or by the eaten count;
 * empty references are skipped.
 */
#include "game/spawning/spawners_manager.h"

#include "game/framework/observer.h"
#include "game/spawning/enemy_spawner.h"

namespace game {

namespace {

void SetRunning(const SpawnerProgress& entry, bool running) {
  if (EnemySpawner* spawner = entry.enemySpawner.get()) spawner->SetEnabled(running);
}

}  // namespace

void SpawnersManager::Start() {
  for (const SpawnerProgress& entry : spawners)
    SetRunning(entry, false);
  // Runs after everything was disabled; a list of one or two entries starts only the first.
  for (size_t position : {size_t{0}, size_t{2}}) {
    if (position < spawners.size()) SetRunning(spawners[position], true);
  }
}

void SpawnersManager::TryStartSpawners() {
  int eaten = Observer::Instance().EatenCount();
  // Works in both directions: with 12 eaten, thresholds 0 and 10 run while 30 is switched off.
  for (const SpawnerProgress& entry : spawners)
    SetRunning(entry, entry.eatCountToSpawn <= eaten);
}

}  // namespace game
