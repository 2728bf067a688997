/*
 * Registers builders that run later, each holding the shared content so that the references it
 * passes on stay valid.
 */
#include "game/scenes/game_scenes.h"

#include <string>

#include "engine/core/scene_catalog.h"
#include "engine/core/world.h"
#include "game/content/game_content.h"
#include "game/scenes/launch_scene.h"
#include "game/scenes/level_scene.h"

namespace game {

void GameScenes::Register(engine::SceneCatalog& scenes, std::shared_ptr<const GameContent> content) {
  scenes.Add(std::string(LaunchScene::kName),
             [content](engine::World& world) { LaunchScene::Build(world, *content); });
  for (const LevelContent& level : content->levels) {
    const std::string name = level.sceneName;
    // Captures a copy of the name and looks the level up again when built; the same const content
    // supplied it.
    scenes.Add(name, [content, name](engine::World& world) {
      LevelScene::Build(world, *content, *content->FindLevel(name));
    });
  }
}

}  // namespace game
