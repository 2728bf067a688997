// GameSetup: what every game command does before its first frame: load and check the content, point the
// platform services at the data directory, register the launch scene and the levels.
#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class World;
}

namespace game {
struct GameContent;
}

namespace app {

class GameSetup {
 public:
  /// The content folder given, or the built-in one when `contentDir` is empty. Throws game::ContentError
  /// naming the file, the JSON path and what was expected.
  static std::shared_ptr<const game::GameContent> LoadContent(const std::filesystem::path& contentDir);
  /// Points the services at the data directory, makes the publisher SDK's root (without its banner while
  /// the AdsSwitch is off) and registers the scenes.
  static void Prepare(engine::World& world, std::shared_ptr<const game::GameContent> content,
                      const std::filesystem::path& dataDir);
  /// The first scene of the game.
  static const char* LaunchScene();
};

}  // namespace app
