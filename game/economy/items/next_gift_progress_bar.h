// NextGiftProgressBar: the gift panel's bar: the current gift's progress as a filling line (0 ... 1) and
// a percent text that counts up to the new value over one second of physics steps. Both show at most
// 100 %, whatever the stored progress.
#pragma once

#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/ui/text.h"
#include "game/ui/progress_bars/go_line_progress_bar.h"

namespace game {

class NextGiftProgressBar : public GOLineProgressBar {
 public:
  engine::Ref<engine::Text> progressText;

  using GOLineProgressBar::Initialize;
  /// Shows `giftReceiveProgress` (percent) at once.
  void Initialize(int giftReceiveProgress);
  /// Moves the bar to `giftReceiveProgress` and counts the text up to it.
  void UpdateVisualProgress(int giftReceiveProgress);
  void AnimateProgressText();

  float LastProgress() const { return _lastProgress; }
  float CurrentProgressShare() const { return _currentProgress; }

 private:
  engine::Coroutine AnimateText();
  void ShowPercent(float share);

  float _lastProgress = 0;
  float _currentProgress = 0;
  engine::CoroutineId textAnimation_ = 0;
};

}  // namespace game
