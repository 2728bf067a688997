#include "game/economy/items/next_gift_progress_bar.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"

namespace game {
namespace {

float Share(int percent) {
  return std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
}

}  // namespace

void NextGiftProgressBar::Initialize(int giftReceiveProgress) {
  _lastProgress = Share(giftReceiveProgress);
  _currentProgress = _lastProgress;
  ShowPercent(_lastProgress);
  GOLineProgressBar::Initialize(0, 1, _lastProgress);
}

void NextGiftProgressBar::UpdateVisualProgress(int giftReceiveProgress) {
  _currentProgress = Share(giftReceiveProgress);
  UpdateCurrentProgress(_currentProgress);
  AnimateProgressText();
}

void NextGiftProgressBar::AnimateProgressText() {
  // A new count takes over from one still running, starting from where the last one was heading.
  if (textAnimation_ != 0) StopCoroutine(textAnimation_);
  textAnimation_ = gameObject().activeInHierarchy() ? StartCoroutine(AnimateText()) : 0;
  if (textAnimation_ == 0) {
    _lastProgress = _currentProgress;
    ShowPercent(_currentProgress);
  }
}

engine::Coroutine NextGiftProgressBar::AnimateText() {
  constexpr float kDuration = 1;
  float timer = 0;
  while (true) {
    timer += world().time().fixedDeltaTime();
    const float t = std::clamp(timer / kDuration, 0.0f, 1.0f);
    ShowPercent(_lastProgress + (_currentProgress - _lastProgress) * t);
    if (timer >= kDuration) break;
    co_await engine::WaitForFixedUpdate{};
  }
  _lastProgress = _currentProgress;
  textAnimation_ = 0;
}

void NextGiftProgressBar::ShowPercent(float share) {
  // Whole percents, truncated toward zero; a share a hair under a whole number still reads that number.
  if (progressText) progressText->SetText(std::to_string(static_cast<int>(share * 100.0f + 1e-4f)) + "%");
}

}  // namespace game
