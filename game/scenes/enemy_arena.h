// EnemyArena: a flat level to fight in: the level services (LevelServices without a HUD: hub, delayed
// calls, wallet, coin counter and flight, and an object pooler holding "CoinUI", "Bullet" and a pool for
// each enemy template given), walkable ground for the navigation mesh, the creature (CreatureRig) with its
// helicopter detector and tornado, and the tap mini-game overlay. Tests, benchmarks and sandbox scenes
// build it; levels add their spawners and obstacles on top.
//
//   ArenaSettings settings;
//   settings.pooled = {EnemyTemplates::Soldier({}), EnemyTemplates::Civilian({})};
//   EnemyArena arena = EnemyArena::Build(world, settings);   // inside a scene builder
//   arena.rig.health->CurrentHealth();  arena.tapButton->Click();
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/math.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/level_services.h"
#include "game/shared/creature_settings.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace game {

class HelicopterDetector;
class TapMiniGame;

struct ArenaSettings {
  /// The walkable ground, centred on the origin (y 0 makes it a flat rectangle).
  engine::Vec3 groundSize{80, 0, 80};
  CreatureSettings creature;
  int tapCountToDestroy = 5;
  /// Radius of the creature's helicopter detector.
  float detectorRadius = 2.0f;
  /// Each gets a pool tagged with its name.
  std::vector<engine::Template> pooled;
};

class EnemyArena {
 public:
  LevelServices services;
  CreatureRig rig;
  engine::Ref<HelicopterDetector> detector;
  engine::Ref<engine::ParticleSystem> tornado;
  engine::Ref<TapMiniGame> tapMiniGame;
  engine::Ref<engine::Button> tapButton;
  engine::Ref<engine::GameObject> ground;

  /// Builds into the current scene; call it from a scene builder (the mesh is built once the scene is).
  static EnemyArena Build(engine::World& world, const ArenaSettings& settings);

 private:
  void BuildDetector(engine::World& world, const ArenaSettings& settings);
  void BuildTapMiniGame(engine::World& world);
};

}  // namespace game
