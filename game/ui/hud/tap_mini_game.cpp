/*
 * Raises OnTap on button clicks and pulses a finger hint. Start wires both up and then hides the
 * object.
 */
#include "game/ui/hud/tap_mini_game.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void TapMiniGame::Start() {
  Activate();
  gameObject().SetActive(false);  // hidden until a helicopter comes
}

void TapMiniGame::Activate() {
  if (button) button->onClick.AddListener(*this, [this] { OnTap.Raise(); });
  DoTapAnimation();
}

void TapMiniGame::DoTapAnimation() {
  if (!fingerTransform) return;
  engine::Transform& finger = *fingerTransform;
  engine::Vec3 rest = finger.localScale();
  // Each leg takes half of tapDuration, so the default 0.6 gives 0.3 s up and 0.3 s back.
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(finger, engine::Vec3(tapScale), tapDuration * 0.5f))
      .Append(engine::Tweens::Scale(finger, rest, tapDuration * 0.5f))
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
