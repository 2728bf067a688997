// LevelServices: the services every level scene holds, built in one place for the game, its tests and its
// benchmarks: the level's physics layers, the hub, delayed calls, drag input, the frame-rate lock, the
// wallet, the level manager (with content), the object pooler with its "CoinUI" and "Bullet" pools, the
// coin counter and the coin flight, and the play HUD (when asked) with the level's advert services and
// publisher reports (AdServices). Scene builders call it first: the
// creature and the level manager look the hub up as soon as they are made.
//
//   LevelServicesOptions options;                       // a test or benchmark scene: the defaults
//   options.pooled = {EnemyTemplates::Soldier({})};
//   LevelServices services = LevelServices::Build(world, options);
//   services.wallet->IncreaseCurrency("Coin", 1);  services.coinFlight->SpawnMovingCoinsFromCenter(...);
//
// A new scene service joins here (a field below, a step in Build), so every scene that plays a level has it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/scenes/hud_builder.h"

namespace engine {
class World;
}

namespace game {

struct GameContent;
class CoinAnimator;
class CurrencyViewer;
class DelayHandler;
class LevelManager;
class ObjectPooler;
class Observer;
namespace Templates {
class PlayerWallet;
}

struct LevelServicesOptions {
  /// The game's content: the level queue the level manager follows, the starting coins and the coin
  /// flight. Null for scenes that are never left (tests, benchmarks): no level manager, and the wallet and
  /// the coin flight keep their own defaults. [Limit: outlives Build]
  const GameContent* content = nullptr;
  /// Counted eats that win the try; absent: the hub's own default. [Limit: >= 1]
  std::optional<int> enemyCountToWin;
  /// The play HUD on its canvas (joystick, counters, start button, tap mini-game, try-end prompt), the
  /// coin counter among its elements, and the advert services (the countdown goes on the HUD). Without it the
  /// coin counter and the screen centre stand on a bare holder that nothing draws, for scenes without a
  /// screen.
  bool hud = false;
  /// A pool for each, tagged with the template's name, after "CoinUI" and "Bullet".
  std::vector<engine::Template> pooled;
  /// The level's own scenery (its light, its ground and obstacles), built right after the hub and before the
  /// pools and the HUD: objects update and are found in the order they were made, and a seed's replay of
  /// the game depends on it.
  std::function<void(engine::World&)> scenery;
};

class LevelServices {
 public:
  engine::Ref<Observer> hub;
  engine::Ref<DelayHandler> delays;
  /// Null without content.
  engine::Ref<LevelManager> levels;
  engine::Ref<Templates::PlayerWallet> wallet;
  engine::Ref<ObjectPooler> pooler;
  engine::Ref<CurrencyViewer> coinCounter;
  engine::Ref<CoinAnimator> coinFlight;
  /// Empty (every reference null) without the HUD.
  Hud hud;

  /// Builds into the current scene; call it from a scene builder before anything else of the level.
  static LevelServices Build(engine::World& world, const LevelServicesOptions& options = {});

 private:
  void BuildServices(engine::World& world, const LevelServicesOptions& options);
  void BuildPools(engine::World& world, const LevelServicesOptions& options);
  void BuildCoinUi(engine::World& world, const LevelServicesOptions& options);
  void BuildAdverts(engine::World& world, const LevelServicesOptions& options);
};

}  // namespace game
