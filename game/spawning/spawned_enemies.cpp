/*
 * Tracks enemies by reference: a target's OnEat removes its entry, and Count drops the stale ones
 * before it returns the size.
 */
#include "game/spawning/spawned_enemies.h"

#include "engine/core/game_object.h"
#include "game/creature/tentacle_target.h"

namespace game {

void SpawnedEnemies::Add(engine::GameObject& enemy, const engine::Component& owner) {
  TentacleTarget* target = enemy.GetComponent<TentacleTarget>();
  entries_.push_back(Entry{enemy, target});
  // The listener captures this list's address, so the list must not move while it is registered.
  if (target) target->OnEat.Add(owner, [this, target] { Remove(target); });
}

void SpawnedEnemies::Remove(const TentacleTarget* target) {
  // Removes the first match only; when none is left, the call changes nothing.
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->target.get() == target) {
      entries_.erase(it);
      return;
    }
  }
}

int SpawnedEnemies::Count() {
  // Destroyed enemies and target-less ones that left the level no longer count.
  std::erase_if(entries_, [](const Entry& entry) {
    engine::GameObject* object = entry.object.get();
    return !object || (!entry.target && !object->activeInHierarchy());
  });
  return static_cast<int>(entries_.size());
}

}  // namespace game
