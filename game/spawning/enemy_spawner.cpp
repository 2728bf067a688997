/*
 * Runs a timer that tries to place one pooled enemy near the creature whenever the current period
 * has passed. Start finds the creature's parts and subscribes to eats, which shorten the period,
 * and to the game start, which widens the rectangle. Update drives the timer and TrySpawn does the
 * placing, with spawnedEnemies holding the count that the cap is checked against.
 */
#include "game/spawning/enemy_spawner.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/prefs/player_prefs.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/creature/tentacles_manager.h"
#include "game/enemies/enemy_runaway.h"
#include "game/framework/observer.h"
#include "game/shared/object_pooler.h"
#include "game/shared/upgrade_type.h"
#include "game/spawning/spawn_point.h"

namespace game {

void EnemySpawner::OnEnable() {
  // A full timer makes the first running Update with any frame time attempt a spawn at once
  // instead of waiting a period.
  elapsedTime = spawnPeriod;
}

void EnemySpawner::Start() {
  if (auto* movement = world().FindObjectOfType<PlayerMovement>()) player = movement->transform();
  tentaclesManager = world().FindObjectOfType<TentaclesManager>();
  playerHealth = world().FindObjectOfType<Health>();
  if (!player || !tentaclesManager || !playerHealth) {
    engine::Log::Warning("spawning: EnemySpawner '" + name() +
                         "' is missing the creature's parts; it stays idle");
  }
  if (tentaclesManager) tentaclesManager->OnEat.Add(*this, [this] { DecreasePeriod(); });
  Observer::Instance().OnStartGame.Add(*this, [this] { WidenBySize(); });
}

void EnemySpawner::WidenBySize() {
  float level = static_cast<float>(engine::PlayerPrefs::GetInt(ToString(UpgradeType::Size), 0));
  float widening = spawnDistanceMultiplier * level;
  // Z grows twice as fast as X: at level 4 with multiplier 1, X goes from 10 to 10.1 and Z from 14
  // to 14.2.
  spawnDistanceX += widening / 40;
  spawnDistanceZ += widening / 20;
}

void EnemySpawner::Update() {
  if (!Observer::Instance().IsGameLaunched || !player || !playerHealth || playerHealth->Dead()) return;
  elapsedTime += world().time().deltaTime();
  if (elapsedTime > spawnPeriod) {
    TrySpawn();
    // Reset even when the attempt placed nothing, so a failed attempt waits a whole period; time
    // beyond the period is dropped.
    elapsedTime = 0;
  }
}

void EnemySpawner::TrySpawn() {
  if (!player || spawnedEnemies.Count() >= maxEnemyCount) return;
  engine::Random& random = world().random();
  SpawnPoint::Direction side = SpawnPoint::DrawDirection(random);
  engine::Vec3 candidate =
      SpawnPoint::Place(side, player->position(), spawnDistanceX, spawnDistanceZ, randomOffset, random);
  // The query only rejects points off the walkable area: the enemy stands at the candidate itself.
  if (!world().System<engine::NavMesh>().SamplePosition(candidate, kMeshSearchDistance)) return;
  engine::GameObject* enemy =
      ObjectPooler::Instance().SpawnObject(enemyPoolTag, candidate, engine::math::Identity());
  if (!enemy) return;
  // Uses the already widened distance, so a Z distance of 14 gives 17.
  if (auto* civilian = enemy->GetComponent<EnemyRunaway>()) civilian->Init(spawnDistanceZ + kEscapeMargin);
  spawnedEnemies.Add(*enemy, *this);
}

void EnemySpawner::DecreasePeriod() {
  // The eat listener stays registered while the component is disabled, so without this check idle
  // spawners would speed up too.
  if (!enabled()) return;
  // With the defaults one eat takes 2 s to 1.95 s, and the floor of 0.5 s is reached after about
  // 30 eats.
  spawnPeriod = std::max(minPeriod, spawnPeriod - decreaseStep);
}

}  // namespace game
