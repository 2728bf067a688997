#include "app/play/play_setup.h"

#include "app/play/circling_auto_player.h"
#include "engine/core/world.h"
#include "game/scenes/framework_demo_scene.h"
#include "render/showcase/showcase_scene.h"

namespace app {

std::optional<std::string> PlaySetup::RegisterScenes(engine::World& world, std::string_view requested) {
  game::FrameworkDemoScene::Register(world.scenes(), std::make_shared<game::FrameworkDemoReport>());
  render::ShowcaseScene::Register(world.scenes());
  if (requested.empty()) return std::string(game::FrameworkDemoScene::LaunchSceneName);
  if (!world.scenes().Find(requested)) return std::nullopt;
  return std::string(requested);
}

std::unique_ptr<AutoPlayer> PlaySetup::MakeAutoPlayer(uint64_t /*seed*/) { return std::make_unique<CirclingAutoPlayer>(); }

}  // namespace app
