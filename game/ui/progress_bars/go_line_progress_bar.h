// GOLineProgressBar: a line bar its user drives through direct calls on the instance, reporting its
// finish through its own OnProgressFinished callback. Log lines name the bar's object.
//
//   bar.Initialize(0, 5, 0);
//   bar.OnProgressFinished = [this] { ShowGift(); };
//   bar.UpdateCurrentProgress(5);   // runs OnProgressFinished once
#pragma once

#include <string>

#include "game/ui/progress_bars/instance_progress_bar.h"
#include "game/ui/progress_bars/line_progress_bar_base.h"

namespace game {

class GOLineProgressBar : public LineProgressBarBase, public InstanceProgressBar {
 public:
  void Initialize(float minValue, float maxValue, float currentValue) override;
  void UpdateCurrentProgress(float currentValue) override;

 protected:
  std::string BarName() const override;
  std::string InitializedOpening() const override;
  void ReportFinish() override;
};

}  // namespace game
