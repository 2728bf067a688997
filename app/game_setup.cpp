/*
 * Loads the content and readies a world for its first scene. Prepare goes from data directory to
 * publisher SDK to scenes, and reads the AdsSwitch on the way, so the switch must be set before
 * the call.
 */
#include "app/game_setup.h"

#include "engine/core/world.h"
#include "engine/services/application.h"
#include "game/ads/ads_switch.h"
#include "game/content/game_content.h"
#include "game/publisher_sdk/qv_bootstrapper.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/launch_scene.h"

namespace app {

std::shared_ptr<const game::GameContent> GameSetup::LoadContent(const std::filesystem::path& contentDir) {
  return std::make_shared<const game::GameContent>(
      game::GameContent::Load(contentDir.empty() ? game::GameContent::BuiltInDirectory() : contentDir));
}

void GameSetup::Prepare(engine::World& world, std::shared_ptr<const game::GameContent> content,
                        const std::filesystem::path& dataDir) {
  world.System<engine::Application>().SetDataDirectory(dataDir);
  // The publisher SDK's root comes before the first scene and stays for the whole run.
  game::Quorvel::Tessel::PublisherAssets publisher = content->publisher;
  if (!world.System<game::AdsSwitch>().on && publisher.config) {
    // The copied PublisherAssets still shares its config with the content, so the config is cloned
    // before the banner is turned off; the loaded content keeps its own setting.
    auto config = std::make_shared<game::Quorvel::Tessel::QVConfig>(*publisher.config);
    config->UseBanners = false;
    publisher.config = std::move(config);
  }
  game::Quorvel::Tessel::QVBootstrapper::ExecuteQVManager(world, publisher);
  // Moved only here, after the last use of `content` above.
  game::GameScenes::Register(world.scenes(), std::move(content));
}

const char* GameSetup::LaunchScene() {
  return game::LaunchScene::kName.data();
}

}  // namespace app
