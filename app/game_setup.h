// GameSetup: what every game command does before its first frame: load and check the content, point the
// platform services at the data directory, register the launch scene and the levels.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace engine {
class PrefsStore;
class World;
}  // namespace engine

namespace game {
struct GameContent;
}

namespace app {

class GameSetup {
 public:
  /// The content folder given, or the built-in one when `contentDir` is empty. Throws game::ContentError
  /// naming the file, the JSON path and what was expected.
  static std::shared_ptr<const game::GameContent> LoadContent(const std::filesystem::path& contentDir);
  /// The data directory's preference store, or null when another process holds the directory: then the
  /// message is on `err` and the command stops with kDataDirInUse.
  static std::unique_ptr<engine::PrefsStore> OpenPrefs(const std::filesystem::path& dataDir,
                                                       std::ostream& err);
  static constexpr int kDataDirInUse = 1;
  static void Prepare(engine::World& world, std::shared_ptr<const game::GameContent> content,
                      const std::filesystem::path& dataDir);
  /// The first scene of the game.
  static const char* LaunchScene();
};

}  // namespace app
