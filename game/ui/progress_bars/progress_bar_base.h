// ProgressBarBase: what every bar component shows of its values (IProgressBar) through its tracker, and
// the two picture settings every bar has. LineProgressBarBase and StageProgressBarBase build on it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/ui/progress_bars/i_progress_bar.h"
#include "game/ui/progress_bars/progress_tracker.h"

namespace game {

class ProgressBarBase : public engine::Component, public virtual IProgressBar {
 public:
  // Authored settings.
  VisualBehaviour visualBehaviour = VisualBehaviour::SameAsActual;
  FillDirection fillDirection = FillDirection::Original;

  bool Finished() const override { return tracker_.Finished(); }
  float MinValue() const override { return tracker_.MinValue(); }
  float MaxValue() const override { return tracker_.MaxValue(); }
  float CurrentValue() const override { return tracker_.CurrentValue(); }
  VisualBehaviour GetVisualBehaviour() const override { return visualBehaviour; }
  FillDirection GetFillDirection() const override { return fillDirection; }
  bool Decrease() const override { return tracker_.Decrease(); }
  float CurrentProgress() const override { return tracker_.Progress(); }
  /// Reports the finish once per Initialize (ProgressTracker::CheckFinish).
  void CheckProgress() override {
    if (tracker_.CheckFinish(BarName(), finishWording_)) ReportFinish();
  }

 protected:
  explicit ProgressBarBase(ProgressTracker::FinishWording finishWording) : finishWording_(finishWording) {}

  /// How the log lines name this bar: its type, or its object.
  virtual std::string BarName() const = 0;
  /// Tells the bar's listeners that it finished.
  virtual void ReportFinish() = 0;

  ProgressTracker tracker_;

 private:
  ProgressTracker::FinishWording finishWording_;
};

}  // namespace game
