// LevelScene: builds one level scene from its content: the level services, the ground and obstacles the
// navigation mesh is made from, the HUD, the creature with its helicopter detector, the pools, the spawners
// and what is placed by hand, and an optional finish line.
#pragma once

namespace engine {
class World;
}

namespace game {

struct GameContent;
struct LevelContent;

class LevelScene {
 public:
  static void Build(engine::World& world, const GameContent& content, const LevelContent& level);
};

}  // namespace game
