#include "game/scenes/launch_scene.h"

#include "engine/core/world.h"
#include "game/content/game_content.h"
#include "game/framework/delay_handler.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/framework/preloader.h"

namespace game {

void LaunchScene::Build(engine::World& world, const GameContent& content) {
  engine::GameObject& services = world.CreateObject("Launch");
  // The level manager listens to the hub and the delays; the launch scene has both, idle.
  services.AddComponent<Observer>();
  services.AddComponent<DelayHandler>();
  auto& levels = services.AddComponent<LevelManager>();
  levels.levelsQueue = content.queue;
  levels.scenesLoadType = content.scenesLoadType;
  levels.countBonusLevels = content.countBonusLevels;
  services.AddComponent<Preloader>().levelManager = levels;
}

}  // namespace game
