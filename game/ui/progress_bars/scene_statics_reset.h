// SceneStaticsReset: empties per-type static state when a scene goes and when its world goes, so static
// listeners never outlive the scene (or the test world) they were added in. Static state registers itself
// with the current world on each access; registering the same key again does nothing.
//
//   SceneStaticsReset::Watch(&events, [] { events.Clear(); });
//
// Limitation: state used by objects that survive scene loads is emptied all the same.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {
class World;
}

namespace game {

class SceneStaticsReset : public engine::WorldSystem {
 public:
  explicit SceneStaticsReset(engine::World& /*world*/) {}
  ~SceneStaticsReset() override;

  /// Has `clear` run when the current world's scene is unloaded or the world ends. Without a world it
  /// does nothing.
  static void Watch(const void* key, std::function<void()> clear);

  void SceneUnloaded(const engine::Scene& scene) override;

 private:
  void ClearAll() const;

  std::vector<std::pair<const void*, std::function<void()>>> watched_;
};

}  // namespace game
