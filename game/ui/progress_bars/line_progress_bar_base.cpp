/*
 * Drives a filled image from the tracker's value, either at once or through coroutines that
 * advance per physics step. UpdateBar picks the path: SmoothValue moves the value itself, while
 * SmoothFill moves only the picture after the value is set. The counters valueMove_ and fillMove_
 * cancel older moves, as each coroutine carries the number it started with and ends once that is
 * out of date.
 */
#include "game/ui/progress_bars/line_progress_bar_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {
namespace {

// A step long enough to land on any target.
constexpr float kAtOnce = std::numeric_limits<float>::infinity();

// Returns the target itself when it is within reach, so the exact comparisons in the two move
// loops can end them. An infinite maxDelta lands at once.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void LineProgressBarBase::InitializeVisual() {
  if (!progressBarImage) return;
  progressBarImage->SetType(engine::Image::Type::Filled);
  progressBarImage->SetFillMethod(fillMethod);
  progressBarImage->SetFillOrigin(fillDirection == FillDirection::Original ? 0 : 1);
}

void LineProgressBarBase::UpdateVisual() {
  if (progressBarImage) progressBarImage->SetFillAmount(CurrentVisualProgress());
}

std::string LineProgressBarBase::InitializedOpening() const {
  return "Initialized " + BarName() + " with Values (click for full details)";
}

void LineProgressBarBase::InitializeBar(float minValue, float maxValue, float currentValue) {
  // When the tracker refuses the values, running moves and the picture are left as they are.
  if (!tracker_.Initialize(minValue, maxValue, currentValue, BarName())) return;
  ++valueMove_;
  ++fillMove_;
  InitializeVisual();
  engine::Log::Info(tracker_.InitializedText(InitializedOpening(), visualBehaviour, fillDirection));
  UpdateVisual();
}

void LineProgressBarBase::UpdateBar(float currentValue) {
  if (!std::isfinite(currentValue)) {
    tracker_.SetCurrentValue(currentValue, BarName());  // refused, with its warning
    return;
  }
  // Raised only after the finite check, so a refused number does not end a value move under way.
  ++valueMove_;
  SmoothType type = smoothType;
  if (type != SmoothType::None && !CanRunMoves()) type = SmoothType::None;
  switch (type) {
    case SmoothType::None:
      // Also ends a fill move left from an earlier VisuallyOnly update, which would otherwise go
      // on changing the picture.
      ++fillMove_;
      tracker_.SetCurrentValue(currentValue, BarName());
      CheckProgress();
      UpdateVisual();
      break;
    case SmoothType::VisuallyOnly:
      tracker_.SetCurrentValue(currentValue, BarName());
      CheckProgress();
      StartCoroutine(SmoothFill(++fillMove_));
      break;
    case SmoothType::ActuallyAndVisually:
      ++fillMove_;
      StartCoroutine(SmoothValue(currentValue, valueMove_));
      break;
  }
}

bool LineProgressBarBase::CanRunMoves() const {
  return gameObject().activeInHierarchy();
}

float LineProgressBarBase::StepLength(double startTime) const {
  // Written as a negated test so that a NaN duration also moves at once.
  if (!(smoothDuration > 0)) return kAtOnce;
  // With smoothDuration 2, a move that began 1 s ago may go 0.5 units in this step. The step is 0
  // at the very start, and a result too large for a float counts as at once.
  const float step = static_cast<float>((world().time().time() - startTime) / smoothDuration);
  return std::isfinite(step) ? std::max(step, 0.0f) : kAtOnce;
}

// From 0 toward 5 with smoothDuration 1 and time advancing 0.02 s per step, the increments are 0,
// 0.02, 0.04, so the value reads 0, 0.02, 0.06.
engine::Coroutine LineProgressBarBase::SmoothValue(float target, uint64_t move) {
  const double start = world().time().time();
  while (move == valueMove_ && tracker_.CurrentValue() != target) {
    tracker_.MoveCurrentValue(MoveTowards(tracker_.CurrentValue(), target, StepLength(start)));
    // A finish callback may give the bar a new value from in here; the loop test after the wait
    // then sees the newer number and ends this move.
    CheckProgress();
    UpdateVisual();
    co_await engine::WaitForFixedUpdate{};
  }
}

engine::Coroutine LineProgressBarBase::SmoothFill(uint64_t move) {
  const double start = world().time().time();
  while (move == fillMove_ && progressBarImage) {
    // The image holds its fill within 0..1: a target outside it would never be met.
    const float target = std::clamp(CurrentVisualProgress(), 0.0f, 1.0f);
    // Read back from the image each step, so a new move continues from the fill currently shown.
    const float fill = progressBarImage->fillAmount();
    if (fill == target) break;
    progressBarImage->SetFillAmount(MoveTowards(fill, target, StepLength(start)));
    co_await engine::WaitForFixedUpdate{};
  }
}

}  // namespace game
