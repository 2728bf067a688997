/*
 * Assembles a fight scene into one EnemyArena value, whose members the helper methods fill as they
 * create objects. The detector comes last because it is built onto the finished creature rig.
 * Callers drive the scene through the references returned.
 */
#include "game/scenes/enemy_arena.h"

#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/ui/button.h"
#include "game/enemies/helicopter_detector.h"
#include "game/scenes/helicopter_detector_rig.h"
#include "game/ui/hud/tap_mini_game.h"

namespace game {

EnemyArena EnemyArena::Build(engine::World& world, const ArenaSettings& settings) {
  EnemyArena arena;
  LevelServicesOptions services;
  services.pooled = settings.pooled;
  arena.services = LevelServices::Build(world, services);
  engine::GameObject& ground = world.CreateObject("Ground");
  // The walkable surface and the drawn plane share one size, so the visible ground matches the
  // navigable one: 80 by 80 reaches 40 each way from the origin.
  ground.AddComponent<engine::NavMeshSurface>(settings.groundSize);
  ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane, settings.groundSize,
                                            engine::Material{"Ground", {0.45f, 0.6f, 0.4f, 1}, false});
  arena.ground = ground;
  // The detector's Awake looks the mini-game up, so the overlay comes first.
  arena.BuildTapMiniGame(world);
  arena.rig = CreatureRig::Build(world, settings.creature);
  arena.BuildDetector(world, settings);
  return arena;
}

void EnemyArena::BuildTapMiniGame(engine::World& world) {
  engine::GameObject& overlay = world.CreateObject("TapMiniGame");
  auto& game = overlay.AddComponent<TapMiniGame>();
  tapButton = world.CreateObject("TapButton", &overlay.transform()).AddComponent<engine::Button>();
  // The same button the arena exposes, so a click through tapButton lands on the one the mini-game
  // holds.
  game.button = tapButton;
  game.fingerTransform = world.CreateObject("Finger", &overlay.transform()).transform();
  tapMiniGame = game;
}

void EnemyArena::BuildDetector(engine::World& world, const ArenaSettings& settings) {
  detector = HelicopterDetectorRig::Build(world, rig, settings.tapCountToDestroy, settings.detectorRadius);
  // Taken from the detector, so it must follow the build above.
  tornado = detector->tornado;
}

}  // namespace game
