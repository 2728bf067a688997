/*
 * Polls whether a rewarded video is ready and shows the result on a button, either by fading it or
 * by swapping it with a loading image. The loop starts in OnEnable, is stopped in OnDisable and
 * waits kUpdateStep real seconds between checks.
 */
#include "game/ui/rewarded/rewarded_video_waiter.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/ads/ads_manager.h"

namespace game::Templates::UI {

void RewardedVideoWaiter::OnEnable() {
  watching_ = StartCoroutine(Watch());
}

void RewardedVideoWaiter::OnDisable() {
  // Disabling the component alone leaves its sequences running: this one stops with it.
  if (watching_ != 0) StopCoroutine(watching_);
  watching_ = 0;
}

engine::Coroutine RewardedVideoWaiter::Watch() {
  while (true) {
    const bool ready = Ads::AdsManager::Instance().IsRewardedReady();
    if (waitVisual == WaitVisual::FadeWhileWait) {
      UpdateFade(ready);
    } else {
      UpdateLoadImage(ready);
    }
    co_await engine::WaitForSecondsRealtime{kUpdateStep};
  }
}

void RewardedVideoWaiter::UpdateFade(bool videoAvailable) {
  if (!fadeWhileWait) return;
  fadeWhileWait->SetAlpha(videoAvailable ? 1.0f : 0.5f);
  fadeWhileWait->SetInteractable(videoAvailable);
}

void RewardedVideoWaiter::UpdateLoadImage(bool videoAvailable) {
  if (loadImage) loadImage->gameObject().SetActive(!videoAvailable);
  ShowButton(videoAvailable);
  if (loadImage) {
    engine::Transform& spin = loadImage->transform();
    // Adds a fixed turn per poll, so the speed of the spin depends on kUpdateStep.
    spin.SetLocalRotation(spin.localRotation() * engine::math::FromEuler({0, 0, -20}));
  }
}

void RewardedVideoWaiter::ShowButton(bool shown) {
  if (!fadeWhileWait) return;
  engine::Transform& button = fadeWhileWait->transform();
  bool holdsWaiter = false;
  // Starts at this object itself, so a waiter placed directly on the button counts as held by it.
  for (const engine::Transform* at = &transform(); at; at = at->parent())
    holdsWaiter = holdsWaiter || at == &button;
  // Switching off an object that holds this waiter would end the polling too, and nothing would
  // bring the button back; in that case it is made transparent and not interactable instead.
  if (!holdsWaiter) {
    button.gameObject().SetActive(shown);
    return;
  }
  fadeWhileWait->SetAlpha(shown ? 1.0f : 0.0f);
  fadeWhileWait->SetInteractable(shown);
}

}  // namespace game::Templates::UI
