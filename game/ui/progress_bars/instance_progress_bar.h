// InstanceProgressBar: a bar its user drives through direct calls and that reports its finish through
// its own callback.
#pragma once

#include <functional>

#include "game/ui/progress_bars/i_progress_bar.h"

namespace game {

class InstanceProgressBar : public virtual IProgressBar {
 public:
  /// Run once when the bar finishes (after each Initialize); may be empty.
  std::function<void()> OnProgressFinished;

  virtual void Initialize(float minValue, float maxValue, float currentValue) = 0;
  virtual void UpdateCurrentProgress(float currentValue) = 0;
};

}  // namespace game
