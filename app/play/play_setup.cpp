/*
 * Gets a windowed run ready to open: it fills the world's scene registry and settles which scene
 * to load, picks the SDL video drivers from the environment, and makes the player that steers on
 * its own. The functions share no state but the process environment. PrepareDisplay passes its
 * choice to SDL through a variable there, so it has to run before SDL's video starts.
 */
#include "app/play/play_setup.h"

#include <cstdlib>

#include "app/default_command.h"
#include "app/game_setup.h"
#include "app/play/built_in_auto_player.h"
#include "app/play/circling_auto_player.h"
#include "engine/core/world.h"
#include "render/showcase/showcase_scene.h"

namespace app {

std::optional<std::string> PlaySetup::RegisterScenes(engine::World& world, std::string_view requested,
                                                     std::shared_ptr<const game::GameContent> content,
                                                     const std::filesystem::path& dataDir) {
  GameSetup::Prepare(world, std::move(content), dataDir);
  render::ShowcaseScene::Register(world.scenes());
  if (requested.empty()) return std::string(GameSetup::LaunchScene());
  // The lookup needs both registrations above, or the showcase's name would count as unknown.
  if (!world.scenes().Find(requested)) return std::nullopt;
  return std::string(requested);
}

std::optional<std::string> PlaySetup::PrepareDisplay() {
  if (DefaultCommand::IsSet("SDL_VIDEODRIVER")) return std::nullopt;
  std::string drivers;
  if (DefaultCommand::IsSet("DISPLAY")) drivers = "x11";
  // With both displays set the list becomes "x11,wayland", and SDL tries its entries from left to
  // right.
  if (DefaultCommand::IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) {
    return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); 'vellix sim' "
           "plays headless";
  }
  setenv("SDL_VIDEODRIVER", drivers.c_str(), 1);
  return std::nullopt;
}

std::unique_ptr<AutoPlayer> PlaySetup::MakeAutoPlayer(std::string_view scene) {
  if (scene == kShowcase) return std::make_unique<CirclingAutoPlayer>();
  return std::make_unique<BuiltInAutoPlayer>();
}

}  // namespace app
