/*
 * Keeps one clear function per key in the current world and runs them all on a scene unload and in
 * the destructor. Entries stay listed after a run, so state filled again later is emptied again.
 */
#include "game/ui/progress_bars/scene_statics_reset.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

SceneStaticsReset::~SceneStaticsReset() {
  ClearAll();
}

void SceneStaticsReset::Watch(const void* key, std::function<void()> clear) {
  engine::World* world = engine::World::TryCurrent();
  if (!world) return;
  auto& watched = world->System<SceneStaticsReset>().watched_;
  const bool known =
      std::any_of(watched.begin(), watched.end(), [key](const auto& entry) { return entry.first == key; });
  if (!known) watched.emplace_back(key, std::move(clear));
}

void SceneStaticsReset::SceneUnloaded(const engine::Scene& /*scene*/) {
  ClearAll();
}

void SceneStaticsReset::ClearAll() const {
  for (const auto& [key, clear] : watched_)
    clear();
}

}  // namespace game
