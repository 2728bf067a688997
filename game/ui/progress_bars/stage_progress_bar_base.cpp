/*
 * Shows a bar as a row of point images made from a template and swaps their sprites as the stage
 * moves. InitializeBar stores the values in the tracker and then builds the row; UpdateBar stores
 * the value, calls CheckProgress and then repaints the points around the stage. Both paths share
 * stagePoints, whose size bounds the indices and whose entries can be empty.
 */
#include "game/ui/progress_bars/stage_progress_bar_base.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {

SmoothType StageProgressBarBase::GetSmoothType() const {
  throw std::logic_error("Stage progress bars not implements smoothing.");
}

float StageProgressBarBase::GetSmoothDuration() const {
  throw std::logic_error("Stage progress bars not implements  smoothing.");
}

float StageProgressBarBase::CurrentVisualValue() const {
  if (visualBehaviour == VisualBehaviour::SameAsActual) return CurrentValue();
  // With a MaxValue of 5, a value of 2 gives 5 - (2 - 1) = 4 and a value of 3 gives 3, so the
  // picture walks down as the value climbs.
  return MaxValue() - (CurrentValue() - 1);
}

void StageProgressBarBase::InitializeBar(float minValue, float maxValue, float currentValue) {
  if (!tracker_.Initialize(minValue, maxValue, currentValue, BarName())) return;
  engine::Log::Info(tracker_.InitializedText(
      "Initialized " + BarName() + " with Values (click for full details)", visualBehaviour, fillDirection));
  InitializeVisual();
}

void StageProgressBarBase::UpdateBar(float currentValue) {
  if (!tracker_.SetCurrentValue(currentValue, BarName())) return;
  CheckProgress();
  UpdateVisual();
}

void StageProgressBarBase::InitializeVisual() {
  for (const engine::Ref<engine::Image>& point : stagePoints) {
    if (point) world().Destroy(point->gameObject());
  }
  stagePoints.clear();
  // Limited while still a float, because casting a value such as 1e20 to int is undefined. A
  // MaxValue of 4.7 gives 4 points and -2 gives none.
  const float wanted = std::max(0.0f, std::trunc(MaxValue()));
  int count = static_cast<int>(std::min(wanted, static_cast<float>(kMaxStagePoints)));
  if (wanted > static_cast<float>(kMaxStagePoints)) {
    engine::Log::Warning(BarName() + ": " + ProgressTracker::FormatFloat(MaxValue()) +
                         " stage points asked for; the bar shows " + std::to_string(kMaxStagePoints));
  }
  if (count > 0 && !stagePointImageTemplate.valid()) {
    engine::Log::Error(BarName() + ": no stage point template; the bar shows no points");
    count = 0;
  }
  engine::Transform* parent = stagePointsParentPanel ? &stagePointsParentPanel->transform() : &transform();
  for (int i = 0; i < count; ++i) {
    engine::GameObject& point = stagePointImageTemplate.Instantiate(parent);
    auto* image = point.GetComponent<engine::Image>();
    if (image) {
      image->SetPreserveAspect(true);
      image->SetSprite(nextStageSprite);
    }
    // Added even when the object has no Image, so that index i keeps meaning stage i; SetSprite
    // and AnimatePoint skip the empty entry.
    stagePoints.emplace_back(image);
  }
  // Reversing the list makes index 0 the last point created, so the sprite code needs no direction
  // of its own. It must happen before the next line, or the wrong end would show as current.
  if (fillDirection == FillDirection::Reverted) std::reverse(stagePoints.begin(), stagePoints.end());
  SetSprite(0, currentStageSprite);
}

void StageProgressBarBase::UpdateVisual() {
  const float visual = CurrentVisualValue();
  // Far outside the points (a huge value) nothing changes; the cast stays defined.
  if (std::abs(visual) > static_cast<float>(kMaxStagePoints) * 2) return;
  const int i = static_cast<int>(std::trunc(visual));
  const int n = PointCount();
  // Each neighbour has its own bounds test because the stage may lie outside the row. With 5
  // points, a value of 2.9 gives i = 2: point 3 turns next, 1 complete and 2 current. A value of 5
  // has no point of its own but still completes point 4.
  if (i + 1 >= 1 && i + 1 < n) SetSprite(i + 1, nextStageSprite);
  if (i - 1 >= 0 && i - 1 < n) {
    SetSprite(i - 1, completeStageSprite);
    if (Animate) AnimatePoint(i - 1);
  }
  if (i >= 0 && i < n) SetSprite(i, currentStageSprite);
}

void StageProgressBarBase::SetSprite(int index, const std::string& sprite) {
  // Lets InitializeVisual ask for point 0 even when the row is empty.
  if (index < 0 || index >= PointCount()) return;
  if (engine::Image* image = stagePoints[static_cast<size_t>(index)].get()) image->SetSprite(sprite);
}

void StageProgressBarBase::AnimatePoint(int index) {
  // Reads the list without a bounds test, so the caller must have checked the index, as
  // UpdateVisual does.
  engine::Image* image = stagePoints[static_cast<size_t>(index)].get();
  auto* animator = image ? image->GetComponent<engine::Animator>() : nullptr;
  if (AnimationHash == 0 || !animator) {
    engine::Log::Warning(BarName() +
                         ": set AnimationHash in the stage bar and give the stage point template an Animator "
                         "with the animation to play");
    return;
  }
  animator->Play(AnimationHash);
}

}  // namespace game
