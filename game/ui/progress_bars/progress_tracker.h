// ProgressTracker: the value side shared by every progress bar: the range and the current value, the
// progress they make, the Decrease flag and the once-only finish check, with the log lines a bar writes.
// The bar components own one and add the picture and the way the finish is reported.
//
// What the tracker guarantees, whatever its users pass in:
// - Values that are not finite numbers are refused (one warning each) and the old values stay, so no
//   NaN or infinity ever reaches a fill, a stage index or the finish test.
// - An empty range (MaxValue == MinValue) has progress 1 when the value is at or above the maximum and 0
//   below it, instead of a division by zero.
// - A range given upside down (MinValue > MaxValue) is reported with an error line at the finish check,
//   once per Initialize and at most once a second, and the check goes on with the values as they are.
#pragma once

#include <string>
#include <string_view>

#include "game/ui/progress_bars/progress_bar_settings.h"

namespace game {

class ProgressTracker {
 public:
  /// How the finish line names the end reached: "== 1" (line bars) or ">= 1" (stage bars).
  enum class FinishWording { Equals, Bounds };

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  float CurrentValue() const { return currentValue_; }
  bool Finished() const { return finished_; }
  bool Decrease() const { return decrease_; }

  /// Stores a new range and value, clears Finished and sets Decrease (never clears it) when the bar starts
  /// full. False, with a warning naming `barName`, when a value is not a finite number: nothing changes.
  bool Initialize(float minValue, float maxValue, float currentValue, std::string_view barName);
  /// False, with a warning, when the value is not a finite number: the old value stays.
  bool SetCurrentValue(float value, std::string_view barName);
  /// Used by smoothing, which only moves between values already accepted.
  void MoveCurrentValue(float value) { currentValue_ = value; }

  /// (CurrentValue - MinValue) / (MaxValue - MinValue); for an empty range 1 at or above the maximum, else 0.
  float Progress() const;
  /// The share the picture shows: Progress() or, inverted, (MaxValue - CurrentValue - MinValue) / range
  /// (1 - Progress() only when MinValue is 0); an empty range inverts to 1 - Progress().
  float VisualProgress(VisualBehaviour behaviour) const;

  /// The finish check. True exactly once per Initialize: when the bar reaches its end (progress <= 0 for a
  /// decreasing bar, >= 1 otherwise); Finished is set before returning, so a caller's finish listener that
  /// feeds the bar again cannot report it twice. Logs "Finish was triggered in <barName> with ...".
  bool CheckFinish(std::string_view barName, FinishWording wording);

  /// The information line a bar logs after Initialize: `opening` (e.g. "Initialized LevelProgressBar with
  /// Values (click for full details)") and the values, the Decrease flag and the two settings.
  std::string InitializedText(std::string_view opening, VisualBehaviour behaviour,
                              FillDirection direction) const;

  /// "game::LevelProgressBar" -> "LevelProgressBar": the name the log lines give a bar type.
  static std::string ShortTypeName(std::string qualified);
  /// A float the way the log lines print it: the shortest text that reads back the same ("0.14", "1").
  static std::string FormatFloat(float value);

 private:
  void ReportUpsideDownRange();

  float minValue_ = 0;
  float maxValue_ = 1;
  float currentValue_ = 0;
  bool finished_ = false;
  bool decrease_ = false;
  bool rangeErrorSinceInitialize_ = false;
  double lastRangeErrorAt_ = -1e9;
};

}  // namespace game
