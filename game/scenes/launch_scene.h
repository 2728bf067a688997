// The launch scene: the first scene of the game. Its Preloader opens the level the player reached last.
#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace game {

struct GameContent;

class LaunchScene {
 public:
  static constexpr std::string_view kName = "Launch";
  static void Build(engine::World& world, const GameContent& content);
};

}  // namespace game
