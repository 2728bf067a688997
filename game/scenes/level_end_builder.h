// LevelEndBuilder: the finish screen of a level scene, on the HUD's canvas: the dimmed panel with the win
// and lose banners, three stars popping in one by one, "People eaten: " counting up, the coins earned in
// play, the end-of-try bar, and the reward multiplier: a gauge whose needle sweeps over x2 ... x5, the
// "+N" extra coins, the reward button and the decline button that appears after its delay.
// HudBuilder calls it; the panel hides itself until the try ends.
#pragma once

#include "engine/core/ref.h"

namespace engine {
class Button;
class Transform;
class World;
}  // namespace engine

namespace game {

class MultiplierIndicator_Slider;
namespace Templates::UI {
class FinishPanel;
namespace RewardMultiplier {
class RewardMultiplierPanel;
}
}  // namespace Templates::UI

struct LevelEndScreen {
  engine::Ref<Templates::UI::FinishPanel> finishPanel;
  engine::Ref<Templates::UI::RewardMultiplier::RewardMultiplierPanel> multiplierPanel;
  engine::Ref<MultiplierIndicator_Slider> sweep;
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::Button> noThanksButton;
};

class LevelEndBuilder {
 public:
  /// Seconds before the decline button appears.
  static constexpr float kShowNoThanksDelay = 2.5f;
  /// The sweep's slider range is ±kSweepRange; it turns there.
  static constexpr int kSweepRange = 180;
  /// Degrees the needle turns at the end of the range.
  static constexpr float kNeedleDegrees = 90;

  static LevelEndScreen Build(engine::World& world, engine::Transform& canvas);
};

}  // namespace game
