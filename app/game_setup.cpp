#include "app/game_setup.h"

#include <ostream>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/services/application.h"
#include "game/content/game_content.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"

namespace app {

std::shared_ptr<const game::GameContent> GameSetup::LoadContent(const std::filesystem::path& contentDir) {
  return std::make_shared<const game::GameContent>(
      game::GameContent::Load(contentDir.empty() ? game::GameContent::BuiltInDirectory() : contentDir));
}

std::unique_ptr<engine::PrefsStore> GameSetup::OpenPrefs(const std::filesystem::path& dataDir,
                                                         std::ostream& err) {
  engine::PrefsStore::Opened opened = engine::PrefsStore::Open(dataDir);
  if (!opened.store) {
    err << "vellix: " << opened.refusal
        << "; two games on one data directory would overwrite each other's progress. Close the other one, "
           "or pass --data-dir with another directory\n";
  }
  return std::move(opened.store);
}

void GameSetup::Prepare(engine::World& world, std::shared_ptr<const game::GameContent> content,
                        const std::filesystem::path& dataDir) {
  world.System<engine::Application>().SetDataDirectory(dataDir);
  game::GameScenes::Register(world.scenes(), std::move(content));
}

const char* GameSetup::LaunchScene() {
  return game::LaunchScene::kName.data();
}

}  // namespace app
