// IProgressBar: what every progress bar shows of itself. A bar holds a range and a current value, shows
// the progress as a picture and reports once when it is finished: at 1 for a bar that fills up, at 0 for
// a bar that empties (Decrease).
#pragma once

#include "game/ui/progress_bars/progress_bar_settings.h"

namespace game {

class IProgressBar {
 public:
  virtual ~IProgressBar() = default;

  virtual bool Finished() const = 0;
  virtual float MinValue() const = 0;
  virtual float MaxValue() const = 0;
  virtual float CurrentValue() const = 0;
  virtual VisualBehaviour GetVisualBehaviour() const = 0;
  virtual FillDirection GetFillDirection() const = 0;
  virtual SmoothType GetSmoothType() const = 0;
  virtual float GetSmoothDuration() const = 0;
  virtual bool Decrease() const = 0;
  /// (CurrentValue - MinValue) / (MaxValue - MinValue), not clamped; always a finite number.
  virtual float CurrentProgress() const = 0;
  virtual void InitializeVisual() = 0;
  virtual void UpdateVisual() = 0;
  virtual void CheckProgress() = 0;
};

}  // namespace game
