#include "game/scenes/framework_demo_scene.h"

#include "engine/core/scene_catalog.h"
#include "engine/core/world.h"
#include "game/framework/delay_handler.h"
#include "game/framework/input_manager.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/framework/preloader.h"
#include "game/framework/start_on_click.h"
#include "game/scenes/demo_eater.h"
#include "game/scenes/demo_player.h"

namespace game {
namespace {

// Gives each scene its own manager over the shared queue. The fields are set after AddComponent
// returns, so the queue is not there yet while the component is being added.
LevelManager& AddLevelManager(engine::World& world, const std::shared_ptr<const LevelsQueue>& queue,
                              const FrameworkDemoScene::Settings& settings) {
  auto& levels = world.CreateObject("LevelManager").AddComponent<LevelManager>();
  levels.levelsQueue = queue;
  levels.scenesLoadType = settings.scenesLoadType;
  return levels;
}

}  // namespace

// The flag beside each name marks a level that repeats, so Tutorial, with false, is played once.
// Each call makes a new queue.
std::shared_ptr<const LevelsQueue> FrameworkDemoScene::DemoQueue() {
  return std::make_shared<const LevelsQueue>(LevelsQueue{{
      {"Tutorial", false},
      {"Harbour", true},
      {"HarbourBonus", true},
      {"FortressBoss", true},
  }});
}

// The queue is dereferenced here, so it must not be null. With the demo queue, Launch gets build
// index 0, Tutorial 1 and FortressBoss 4.
void FrameworkDemoScene::Register(engine::SceneCatalog& scenes, std::shared_ptr<FrameworkDemoReport> report,
                                  const Settings& settings, std::shared_ptr<const LevelsQueue> queue) {
  // Settings are captured by value because the default argument is a temporary that is gone by the
  // time the builder runs.
  scenes.Add(LaunchSceneName,
             [queue, settings](engine::World& world) { BuildLaunch(world, queue, settings); });
  for (const PlayableLevel& level : queue->levels) {
    // The builder is not told its level's name, so level scenes differ only in the name they are
    // registered under.
    scenes.Add(level.sceneName, [queue, report, settings](engine::World& world) {
      BuildLevel(world, queue, report, settings);
    });
  }
}

void FrameworkDemoScene::BuildLaunch(engine::World& world, const std::shared_ptr<const LevelsQueue>& queue,
                                     const Settings& settings) {
  // The hub comes first: the level manager subscribes to it as soon as it is enabled.
  world.CreateObject("Observer").AddComponent<Observer>();
  LevelManager& levels = AddLevelManager(world, queue, settings);
  world.CreateObject("Preloader").AddComponent<Preloader>().levelManager = &levels;
}

void FrameworkDemoScene::BuildLevel(engine::World& world, const std::shared_ptr<const LevelsQueue>& queue,
                                    const std::shared_ptr<FrameworkDemoReport>& report,
                                    const Settings& settings) {
  // With the default settings, a quota of 10 at one eat every 0.2 seconds takes about 2 game
  // seconds of eating.
  world.CreateObject("Observer").AddComponent<Observer>().enemyCountToWin = settings.enemyCountToWin;
  world.CreateObject("DelayHandler").AddComponent<DelayHandler>();
  AddLevelManager(world, queue, settings);
  world.CreateObject("InputManager").AddComponent<InputManager>();

  auto& startButton = world.CreateObject("StartButton").AddComponent<StartOnClick>();
  world.CreateObject("Creature").AddComponent<DemoEater>().eatInterval = settings.eatInterval;
  // The player keeps a plain pointer to the start button, so the button is created first.
  auto& player = world.CreateObject("DemoPlayer").AddComponent<DemoPlayer>();
  player.startButton = &startButton;
  player.report = report;
  player.startDelay = settings.startDelay;
  player.nextLevelDelay = settings.nextLevelDelay;
}

}  // namespace game
