// StageProgressBarBase: the stage bar's picture and values: a row of stage points, one UI image each,
// showing a "next", "current" or "complete" sprite. MaxValue is the number of points, CurrentValue the
// current stage counted from 0. SceneStageProgressBar<T> adds its type's events.
//
// An update changes only the three points around the new stage (the one before turns complete, the one
// after turns next), so a bar that jumps several stages keeps the older points as they were. Stage bars do
// not smooth: reading their smoothing settings throws.
// Limits: MaxValue is read as a whole number of points (a fraction is cut off; below 0 gives none) and at
// most kMaxStagePoints points are made (a warning says so).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/image.h"
#include "game/ui/progress_bars/progress_bar_base.h"

namespace game {

class StageProgressBarBase : public ProgressBarBase {
 public:
  static constexpr int kMaxStagePoints = 100;

  // Authored settings.
  std::string nextStageSprite;
  std::string currentStageSprite;
  std::string completeStageSprite;
  /// One stage point: an object with an Image (and, for Animate, an Animator).
  engine::Template stagePointImageTemplate;
  /// Where the points are made; its layout places them.
  engine::Ref<engine::GameObject> stagePointsParentPanel;
  /// Play AnimationHash on a point when its stage completes.
  bool Animate = false;

  /// The points made by the last InitializeVisual, in display order.
  std::vector<engine::Ref<engine::Image>> stagePoints;
  /// The state a completed point plays; set by the concrete bar type (0: none).
  int32_t AnimationHash = 0;

  /// Throws std::logic_error: stage bars do not smooth.
  SmoothType GetSmoothType() const override;
  /// Throws std::logic_error: stage bars do not smooth.
  float GetSmoothDuration() const override;
  /// CurrentValue, or MaxValue - (CurrentValue - 1) inverted.
  float CurrentVisualValue() const;

  /// Destroys the old points and makes MaxValue new ones showing "next", point 0 "current".
  void InitializeVisual() override;
  /// The points around the visual value: the one before complete (and animated), it current, the one
  /// after next.
  void UpdateVisual() override;

 protected:
  StageProgressBarBase() : ProgressBarBase(ProgressTracker::FinishWording::Bounds) {}
  void InitializeBar(float minValue, float maxValue, float currentValue);
  void UpdateBar(float currentValue);

 private:
  void SetSprite(int index, const std::string& sprite);
  void AnimatePoint(int index);
  int PointCount() const { return static_cast<int>(stagePoints.size()); }
};

}  // namespace game
