// The framework demo: a launch scene that opens the remembered level, and small headless level scenes
// in which a stand-in player presses start and a stand-in creature eats targets until the hub declares
// the win, after which the level manager moves on to the next level of a small queue.
//
//   auto report = std::make_shared<FrameworkDemoReport>();
//   FrameworkDemoScene::Register(world.scenes(), report);
//   world.LoadSceneNow(FrameworkDemoScene::LaunchSceneName);   // then run frames; read report
#pragma once

#include <memory>

#include "game/framework/levels_queue.h"
#include "game/scenes/framework_demo_report.h"
#include "game/scenes/framework_demo_settings.h"

namespace engine {
class SceneCatalog;
class World;
}  // namespace engine

namespace game {

class FrameworkDemoScene {
 public:
  using Settings = FrameworkDemoSettings;

  static constexpr const char* LaunchSceneName = "Launch";

  /// Four levels: a one-time tutorial, then a normal, a bonus and a boss level that repeat.
  static std::shared_ptr<const LevelsQueue> DemoQueue();

  /// Registers the launch scene first (build index 0), then one scene per level of `queue`.
  static void Register(engine::SceneCatalog& scenes, std::shared_ptr<FrameworkDemoReport> report,
                       const Settings& settings = Settings(),
                       std::shared_ptr<const LevelsQueue> queue = DemoQueue());

 private:
  static void BuildLaunch(engine::World& world, const std::shared_ptr<const LevelsQueue>& queue,
                          const Settings& settings);
  static void BuildLevel(engine::World& world, const std::shared_ptr<const LevelsQueue>& queue,
                         const std::shared_ptr<FrameworkDemoReport>& report, const Settings& settings);
};

}  // namespace game
