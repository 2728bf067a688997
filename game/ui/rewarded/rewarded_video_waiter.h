// RewardedVideoWaiter: sits on a rewarded button and shows, five times a second (real time), whether the
// ads facade has a rewarded video ready: by fading the button (alpha 1 and interactive when ready, 0.5 and
// not when not) or by swapping it for a loading image that spins at -100 degrees a second while shown.
// It runs only while enabled. A button that carries the waiter itself (or holds it) is never deactivated,
// since that would stop the waiter: it is made invisible and non-interactive instead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game::Templates::UI {

enum class WaitVisual { FadeWhileWait = 0, RotateLoadImage = 1 };

class RewardedVideoWaiter : public engine::Component {
 public:
  static constexpr float kUpdateStep = 0.2f;

  WaitVisual waitVisual = WaitVisual::FadeWhileWait;
  /// Shown instead of the button while no video is ready (RotateLoadImage).
  engine::Ref<engine::Image> loadImage;
  /// The button's group (FadeWhileWait).
  engine::Ref<engine::CanvasGroup> fadeWhileWait;

  void UpdateFade(bool videoAvailable);
  void UpdateLoadImage(bool videoAvailable);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Coroutine Watch();
  void ShowButton(bool shown);

  engine::CoroutineId watching_ = 0;
};

}  // namespace game::Templates::UI
