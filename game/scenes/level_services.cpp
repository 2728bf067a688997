/*
 * Sets up what a scene needs around its level and returns references to it in a LevelServices.
 * Build prepares physics, then runs its steps in a fixed order, because later ones read members
 * that earlier ones write: BuildServices sets the hub, BuildCoinUi sets the HUD, and BuildAdverts
 * uses both. The options decide how much is made: without content there is no level manager, and
 * without a HUD a bare holder carries the coin counter.
 */
#include "game/scenes/level_services.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/content/game_content.h"
#include "game/creature/framerate_lock.h"
#include "game/economy/coin_animator.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/enemies/enemy_layers.h"
#include "game/framework/delay_handler.h"
#include "game/framework/input_manager.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/scenes/ad_services.h"
#include "game/scenes/enemy_templates.h"
#include "game/shared/object_pooler.h"

namespace game {

LevelServices LevelServices::Build(engine::World& world, const LevelServicesOptions& options) {
  LevelServices services;
  engine::PhysicsWorld& physics = world.System<engine::PhysicsWorld>();
  // Collision layers and cell size are settled before this function creates any object, so no
  // collider is added under other settings.
  EnemyLayers::Apply(physics);
  physics.SetCellSize(2);
  services.BuildServices(world, options);
  if (options.scenery) options.scenery(world);
  services.BuildPools(world, options);
  services.BuildCoinUi(world, options);
  services.BuildAdverts(world, options);
  return services;
}

void LevelServices::BuildServices(engine::World& world, const LevelServicesOptions& options) {
  engine::GameObject& level = world.CreateObject("Level");
  // The hub first: the level manager subscribes to it as soon as it is enabled.
  auto& observer = level.AddComponent<Observer>();
  // Without a count in the options the Observer keeps its own default.
  if (options.enemyCountToWin) observer.enemyCountToWin = *options.enemyCountToWin;
  hub = observer;
  delays = level.AddComponent<DelayHandler>();
  // A scene built without content leaves `levels` unassigned.
  if (const GameContent* content = options.content) {
    auto& manager = level.AddComponent<LevelManager>();
    manager.levelsQueue = content->queue;
    manager.scenesLoadType = content->scenesLoadType;
    manager.countBonusLevels = content->countBonusLevels;
    levels = manager;
  }
  level.AddComponent<InputManager>();
  auto& playerWallet = level.AddComponent<Templates::PlayerWallet>();
  if (options.content) playerWallet.defaultCoins = options.content->economy.defaultCoins;
  wallet = playerWallet;
  level.AddComponent<FramerateLock>();
}

void LevelServices::BuildPools(engine::World& world, const LevelServicesOptions& options) {
  auto& objectPooler = world.CreateObject("ObjectPooler").AddComponent<ObjectPooler>();
  // Coins and bullets are pooled whatever the options say; the caller's templates follow in their
  // given order.
  objectPooler.pools.push_back(EnemyTemplates::PoolOf(HudBuilder::CoinTemplate()));
  const EnemyLooks& looks = options.content ? options.content->looks.enemies : Looks::Shipped().enemies;
  objectPooler.pools.push_back(EnemyTemplates::PoolOf(EnemyTemplates::Bullet(looks)));
  for (const engine::Template& source : options.pooled)
    objectPooler.pools.push_back(EnemyTemplates::PoolOf(source));
  pooler = objectPooler;
}

void LevelServices::BuildAdverts(engine::World& world, const LevelServicesOptions& options) {
  // Adverts belong to a played level: a scene without a screen has no countdown to show nor a player to idle.
  if (!options.hud) return;
  // Dereferences the canvas, which BuildCoinUi fills in, so this step has to come after that one.
  AdServices::Build(world, hub->transform(), *hud.canvas, hud.joystick.get());
}

// Both branches end with a counter, a centre and a parent, so the coin animator is set up alike
// with or without a HUD.
void LevelServices::BuildCoinUi(engine::World& world, const LevelServicesOptions& options) {
  engine::Transform* parent = nullptr;
  engine::Transform* centre = nullptr;
  if (options.hud) {
    hud = HudBuilder::Build(world);
    coinCounter = hud.coinCounter;
    parent = hud.canvas.get();
    centre = hud.uiCenter.get();
  } else {
    engine::Transform& holder = world.CreateObject("CoinUIHolder").transform();
    coinCounter = HudBuilder::CoinCounter(world, holder);
    centre = &HudBuilder::ScreenCentre(world, holder);
    parent = &holder;
  }
  // The coins it flies are UI elements beside the counter they fly to.
  auto& animator = world.CreateObject("CoinAnimator", parent).AddComponent<CoinAnimator>();
  // Without content the animator keeps its own default timing and count.
  if (const GameContent* content = options.content) {
    animator.spawnPeriod = content->economy.coinSpawnPeriod;
    animator.lifeTime = content->economy.coinLifeTime;
    animator.coinsCount = content->economy.coinsPerBurst;
  }
  animator.uiCenter = centre;
  coinFlight = animator;
}

}  // namespace game
