#include "game/scenes/enemy_arena.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/creature/player_movement.h"
#include "game/economy/coin_animator.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/helicopter_detector.h"
#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/helicopter_detector_rig.h"
#include "game/shared/object_pooler.h"
#include "game/ui/hud/tap_mini_game.h"

namespace game {

EnemyArena EnemyArena::Build(engine::World& world, const ArenaSettings& settings) {
  EnemyArena arena;
  engine::PhysicsWorld& physics = world.System<engine::PhysicsWorld>();
  EnemyLayers::Apply(physics);
  physics.SetCellSize(2);
  arena.BuildServices(world, settings);
  engine::GameObject& ground = world.CreateObject("Ground");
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

void EnemyArena::BuildServices(engine::World& world, const ArenaSettings& settings) {
  world.CreateObject("Observer").AddComponent<Observer>();
  world.CreateObject("DelayHandler").AddComponent<DelayHandler>();
  world.CreateObject("Wallet").AddComponent<Templates::PlayerWallet>();

  auto& objectPooler = world.CreateObject("ObjectPooler").AddComponent<ObjectPooler>();
  objectPooler.pools.push_back(
      EnemyTemplates::PoolOf(engine::Template("CoinUI", [](engine::GameObject&) {})));
  objectPooler.pools.push_back(EnemyTemplates::PoolOf(EnemyTemplates::Bullet()));
  for (const engine::Template& source : settings.pooled)
    objectPooler.pools.push_back(EnemyTemplates::PoolOf(source));
  pooler = objectPooler;

  engine::GameObject& centre = world.CreateObject("ScreenCentre");
  centre.transform().SetPosition({540, 960, 0});
  world.CreateObject("CoinAnimator").AddComponent<CoinAnimator>().uiCenter = centre.transform();
  engine::GameObject& counter = world.CreateObject("CoinCounter");
  auto& viewer = counter.AddComponent<CurrencyViewer>();
  viewer.coinsText = world.CreateObject("CoinText", &counter.transform()).AddComponent<engine::Text>();
  engine::GameObject& icon = world.CreateObject("CoinIcon", &counter.transform());
  icon.transform().SetPosition({1000, 1850, 0});
  viewer.coinImage = icon.transform();
}

void EnemyArena::BuildTapMiniGame(engine::World& world) {
  engine::GameObject& overlay = world.CreateObject("TapMiniGame");
  auto& game = overlay.AddComponent<TapMiniGame>();
  tapButton = world.CreateObject("TapButton", &overlay.transform()).AddComponent<engine::Button>();
  game.button = tapButton;
  game.fingerTransform = world.CreateObject("Finger", &overlay.transform()).transform();
  tapMiniGame = game;
}

void EnemyArena::BuildDetector(engine::World& world, const ArenaSettings& settings) {
  detector = HelicopterDetectorRig::Build(world, rig, settings.tapCountToDestroy, settings.detectorRadius);
  tornado = detector->tornado;
}

}  // namespace game
