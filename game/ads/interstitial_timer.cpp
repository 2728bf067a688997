/*
 * Runs one countdown coroutine at a time, with countdown_ as its handle: ShowTimer stops the
 * previous one before starting, and Show redraws the bar and label each frame until the action
 * runs.
 */
#include "game/ads/interstitial_timer.h"

#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/number_text.h"

namespace game {

void InterstitialTimer::Awake() {
  if (_continer) _continer->SetActive(false);
}

void InterstitialTimer::OnDisable() {
  StopTimer();
}

void InterstitialTimer::ShowTimer(std::function<void()> continueAction) {
  StopTimer();
  if (_continer) _continer->SetActive(true);
  countdown_ = StartCoroutine(Countdown(std::move(continueAction)));
}

void InterstitialTimer::StopTimer() {
  if (countdown_ != 0) StopCoroutine(countdown_);
  countdown_ = 0;
  if (_continer) _continer->SetActive(false);
}

// With a delay of 3 s, 1.5 s elapsed gives a half-full bar and the label 2; a long frame ending at
// 4.2 s is held to a full bar and 0.
void InterstitialTimer::Show(float elapsed) {
  // A delay of 0 or less (or not a number) shows a full bar, never NaN.
  const float share = _showInterDelay > 0 ? std::fmin(1.0f, elapsed / _showInterDelay) : 1.0f;
  if (_progressBar) _progressBar->SetFillAmount(share);
  if (_timerText)
    _timerText->SetText(Templates::Ads::NumberText(std::fmax(0.0f, _showInterDelay - std::floor(elapsed))));
}

engine::Coroutine InterstitialTimer::Countdown(std::function<void()> continueAction) {
  float elapsed = 0;
  Show(elapsed);
  while (elapsed < _showInterDelay) {
    co_await engine::NextFrame{};
    elapsed += world().time().deltaTime();
    Show(elapsed);
  }
  // Cleared before the action, so running() is already false there and a StopTimer call from it
  // does not try to stop this coroutine.
  countdown_ = 0;
  if (continueAction) continueAction();
  if (_continer) _continer->SetActive(false);
}

}  // namespace game
