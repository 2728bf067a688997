// PlaySetup: the one place that says what `vellix play` opens: the display its window goes on, the scenes it
// registers (the game's launch scene and its levels, plus the development showcase) and the built-in player
// --autoplay uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/play/auto_player.h"

namespace engine {
class World;
}

namespace game {
struct GameContent;
}

namespace app {

class PlaySetup {
 public:
  static constexpr const char* kShowcase = "showcase";

  /// Registers the playable scenes in `world` and gives the scene to load: the launch scene for an empty
  /// `requested`, else the scene of that name; null (nothing to load) for an unknown name.
  static std::optional<std::string> RegisterScenes(engine::World& world, std::string_view requested,
                                                   std::shared_ptr<const game::GameContent> content,
                                                   const std::filesystem::path& dataDir);
  /// Why no window can be opened here, or nothing. Without DISPLAY or WAYLAND_DISPLAY (and no
  /// SDL_VIDEODRIVER of the player's own) there is no screen to play on. With them, the window is kept to
  /// those displays, so one that cannot be reached fails at once instead of opening an offscreen window
  /// that nobody sees and nothing closes.
  static std::optional<std::string> PrepareDisplay();
  /// The game's built-in player; for the showcase, which has no try to play, one that circles.
  static std::unique_ptr<AutoPlayer> MakeAutoPlayer(std::string_view scene);
};

}  // namespace app
