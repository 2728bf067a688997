// LevelRoadBuilder: the level displays at the top of a level's screen: "LEVEL" and the current number
// (LevelProgressBar), and the level road of five blocks over a bar (GlobalLevelProgressBar) that moves on
// when play starts. Both hide when the try ends. They need the scene's LevelManager. Given the HUD's
// layout, they sit side by side in its second row on a tall screen and in its top row on a wide one.
#pragma once

#include "engine/core/ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class GlobalLevelProgressBar;
class HudLayout;
class LevelProgressBar;

struct LevelRoad {
  engine::Ref<GlobalLevelProgressBar> road;
  engine::Ref<LevelProgressBar> levelNumber;
};

class LevelRoadBuilder {
 public:
  /// Divisor of the road bar's smoothing: it eases from the opening place to the one for play in about 0.4 s.
  static constexpr float kRoadSmoothDuration = 100;

  static LevelRoad Build(engine::World& world, engine::Transform& canvas, HudLayout* layout = nullptr);
};

}  // namespace game
