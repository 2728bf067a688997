/*
 * Forwards the instance calls to the shared line bar code and supplies what differs: the object's
 * name for log lines and the callback for the finish, which is reached through CheckProgress.
 */
#include "game/ui/progress_bars/go_line_progress_bar.h"

namespace game {

void GOLineProgressBar::Initialize(float minValue, float maxValue, float currentValue) {
  InitializeBar(minValue, maxValue, currentValue);
}

void GOLineProgressBar::UpdateCurrentProgress(float currentValue) {
  UpdateBar(currentValue);
}

std::string GOLineProgressBar::BarName() const {
  return name();
}

std::string GOLineProgressBar::InitializedOpening() const {
  return name() + " with Values (click for full details)";
}

void GOLineProgressBar::ReportFinish() {
  // A copy: the callback may replace itself.
  if (auto callback = OnProgressFinished) callback();
}

}  // namespace game
