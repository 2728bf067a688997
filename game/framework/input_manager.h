// InputManager: turns a drag of the primary pointer (first touch or left mouse button) into this frame's
// movement in screen pixels (origin bottom-left) and its direction. One per level scene, reached with
// InputManager::Instance().
//
// Raw pixels per frame: no dead zone, threshold or screen-size scaling. The values are this frame's once
// the manager's Update has run; a reader that updates earlier in the frame sees the previous frame's.
#pragma once

#include "engine/math/math.h"
#include "game/framework/singleton.h"

namespace game {

class InputManager : public Singleton<InputManager> {
 public:
  /// Scene setting: negates the vertical component of the delta.
  bool invertVertical = false;

  /// The pointer's movement this frame; (0, 0) on the frame it goes down and whenever it is not held.
  engine::Vec2 InputDelta() const { return inputDelta_; }
  /// InputDelta scaled to unit length, or (0, 0) for a (near) zero delta.
  engine::Vec2 InputDeltaNormalized() const { return inputDeltaNormalized_; }

 protected:
  void Start() override;
  void Update() override { HandleInput(); }

 private:
  void HandleInput();

  engine::Vec2 inputDelta_{0};
  engine::Vec2 inputDeltaNormalized_{0};
  engine::Vec2 lastMousePosition{0};
};

}  // namespace game
