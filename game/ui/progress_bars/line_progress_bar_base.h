// LineProgressBarBase: what the two line bars (SceneLineProgressBar<T>, GOLineProgressBar) share: the
// progress shown as the fill of a UI image, the three ways of moving toward a new value and the finish
// check. The concrete bars add how they are driven and how they report the finish.
//
// Smoothing (smoothType):
//   None                 the value and the fill are set at once, then the finish is checked
//   VisuallyOnly         the value is set and checked at once; the fill follows over the physics steps
//   ActuallyAndVisually  the value itself moves over the physics steps, checked and shown at each
// A moving value or fill starts still and accelerates: after t seconds of game time it moves by
// t / smoothDuration per physics step (value units, or fill units for the fill), landing exactly on the
// target. A new value, or a new Initialize, takes over from a move still under way (the older move ends), so
// two moves never pull one bar back and forth. Moves are timed sequences of the bar's object: they stop
// while it is inactive and freeze at time scale 0 (no physics steps). A bar whose object is inactive takes
// a new value at once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/ui/image.h"
#include "game/ui/progress_bars/progress_bar_base.h"

namespace game {

class LineProgressBarBase : public ProgressBarBase {
 public:
  // Authored settings (with the base's visualBehaviour and fillDirection).
  engine::Ref<engine::Image> progressBarImage;
  engine::Image::FillMethod fillMethod = engine::Image::FillMethod::Horizontal;
  SmoothType smoothType = SmoothType::None;
  /// Divisor of the smoothing step (see above). [Limit: > 0; 0 or less moves at once]
  float smoothDuration = 1;

  SmoothType GetSmoothType() const override { return smoothType; }
  float GetSmoothDuration() const override { return smoothDuration; }
  /// The share the fill shows (see ProgressTracker::VisualProgress).
  float CurrentVisualProgress() const { return tracker_.VisualProgress(visualBehaviour); }

  /// Makes the image a filled image with fillMethod, filling from its start (Original) or its end.
  void InitializeVisual() override;
  /// Fill amount = the visual progress (the image keeps it within 0..1).
  void UpdateVisual() override;

 protected:
  LineProgressBarBase() : ProgressBarBase(ProgressTracker::FinishWording::Equals) {}

  /// Initialize of both bars: values, picture, the log line, the fill.
  void InitializeBar(float minValue, float maxValue, float currentValue);
  /// UpdateCurrentProgress of both bars, by smoothType.
  void UpdateBar(float currentValue);

  /// The first piece of the line Initialize logs: "Initialized <BarName()> with Values (click for full
  /// details)".
  virtual std::string InitializedOpening() const;

 private:
  engine::Coroutine SmoothValue(float target, uint64_t move);
  engine::Coroutine SmoothFill(uint64_t move);
  /// Fill units the picture may move in this step of a move that began at `startTime`.
  float StepLength(double startTime) const;
  bool CanRunMoves() const;

  // Each new move takes a number; a move whose number is no longer the latest ends.
  uint64_t valueMove_ = 0;
  uint64_t fillMove_ = 0;
};

}  // namespace game
