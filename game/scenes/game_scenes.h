// GameScenes: registers the game's scenes from its content: the launch scene first (build index 0), then
// every level scene of the queue, in queue order.
#pragma once

#include <memory>

namespace engine {
class SceneCatalog;
}

namespace game {

struct GameContent;

class GameScenes {
 public:
  static void Register(engine::SceneCatalog& scenes, std::shared_ptr<const GameContent> content);
};

}  // namespace game
