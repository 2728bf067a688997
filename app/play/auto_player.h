// AutoPlayer: a built-in player for `vellix play --autoplay`. The play loop calls Tick before every frame;
// it acts through the world's input and UI the way a person would (taps, the joystick).
#pragma once

namespace engine {
class World;
}

namespace app {

class AutoPlayer {
 public:
  virtual ~AutoPlayer() = default;
  virtual void Tick(engine::World& world) = 0;
};

}  // namespace app
