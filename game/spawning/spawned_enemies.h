// SpawnedEnemies: a spawner's living enemies. An enemy leaves the list when its target's OnEat says it
// left play (eaten, or a civilian that escaped). An enemy without a TentacleTarget (a helicopter) can
// never say so: it counts while its object is active in the level.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class TentacleTarget;

class SpawnedEnemies {
 public:
  /// Adds the enemy and, when it has a target, the listener that takes it out again (owned by `owner`).
  void Add(engine::GameObject& enemy, const engine::Component& owner);
  /// Enemies counted now.
  int Count();

 private:
  struct Entry {
    engine::Ref<engine::GameObject> object;
    engine::Ref<TentacleTarget> target;
  };
  void Remove(const TentacleTarget* target);

  std::vector<Entry> entries_;
};

}  // namespace game
