/*
 * Finds the creature once, then makes count placement attempts in a single loop inside Start. Each
 * attempt draws a side, widens the rectangle, and asks the pooler for an enemy at the resulting
 * point.
 */
#include "game/spawning/start_spawner.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/creature/player_movement.h"
#include "game/shared/object_pooler.h"
#include "game/shared/upgrade_type.h"
#include "game/spawning/spawn_point.h"

namespace game {

void StartSpawner::Start() {
  if (auto* movement = world().FindObjectOfType<PlayerMovement>()) playerTransform = movement->transform();
  if (!playerTransform) {
    engine::Log::Warning("spawning: StartSpawner '" + name() +
                         "' found no PlayerMovement; it places nothing");
    // PlaceOne dereferences playerTransform without a check, so the loop must not be reached
    // without it.
    return;
  }
  for (int i = 0; i < count; ++i)
    PlaceOne();
}

void StartSpawner::PlaceOne() {
  engine::Random& random = world().random();
  SpawnPoint::Direction side = SpawnPoint::DrawDirection(random);
  // The rectangle grows once per placed enemy.
  float level = static_cast<float>(engine::PlayerPrefs::GetInt(ToString(UpgradeType::Size), 0));
  float widening = spawnDistanceMultiplier * level;
  // Widened before placing, and the growth accumulates: at level 4 with multiplier 1, X is 8.1 for
  // the first enemy and 8.2 for the second, starting from 8.
  spawnDistanceX += widening / 40;
  spawnDistanceZ += widening / 20;
  engine::Vec3 at = SpawnPoint::Place(side, playerTransform->position(), spawnDistanceX, spawnDistanceZ,
                                      randomOffset, random);
  engine::GameObject* enemy =
      ObjectPooler::Instance().SpawnObject(enemyPoolTag, at, engine::math::Identity());
  // An attempt that yields no enemy is not repeated, so fewer than count may stand in the level.
  if (enemy) spawnedEnemies.Add(*enemy, *this);
}

}  // namespace game
