/*
 * Holds a bar's range and value and derives from them the progress, the share the picture shows
 * and the moment of finishing. Numbers enter through Initialize or SetCurrentValue, which refuse
 * non-finite ones, and CheckFinish then compares Progress() with the end that decrease_ selects.
 * Storing a value reports nothing by itself: the finish is a separate call, and finished_ blocks
 * it until the next accepted Initialize.
 */
#include "game/ui/progress_bars/progress_tracker.h"

#include <charconv>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {
namespace {

// An upside-down range is a content error: seen once, then at most this often.
constexpr double kRangeErrorInterval = 1.0;

bool AllFinite(float a, float b, float c) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

void RefuseValue(std::string_view barName, std::string_view what) {
  engine::Log::Warning("progress bar " + std::string(barName) + ": " + std::string(what) +
                       " is not a finite number; the bar keeps its values");
}

}  // namespace

bool ProgressTracker::Initialize(float minValue, float maxValue, float currentValue,
                                 std::string_view barName) {
  if (!AllFinite(minValue, maxValue, currentValue)) {
    RefuseValue(barName, "an initial value");
    return false;
  }
  finished_ = false;
  rangeErrorSinceInitialize_ = false;
  minValue_ = minValue;
  maxValue_ = maxValue;
  currentValue_ = currentValue;
  // Progress() reads the fields just stored, so this must come after them. A start at 10 in a
  // range of 0 to 10 makes a bar that finishes at 0.
  if (Progress() >= 1) decrease_ = true;
  return true;
}

bool ProgressTracker::SetCurrentValue(float value, std::string_view barName) {
  if (!std::isfinite(value)) {
    RefuseValue(barName, "the new value");
    return false;
  }
  currentValue_ = value;
  return true;
}

float ProgressTracker::Progress() const {
  const float range = maxValue_ - minValue_;
  // For a range of 5 to 5 a value of 5 gives 1 and a value of 4 gives 0, where the division below
  // would yield NaN or minus infinity.
  if (range == 0) return currentValue_ >= maxValue_ ? 1.0f : 0.0f;
  const float progress = (currentValue_ - minValue_) / range;
  // Finite inputs can still overflow (a range of 3e38 to -3e38): read that as the nearer end.
  if (std::isfinite(progress)) return progress;
  return std::signbit(progress) ? 0.0f : 1.0f;
}

float ProgressTracker::VisualProgress(VisualBehaviour behaviour) const {
  if (behaviour == VisualBehaviour::SameAsActual) return Progress();
  const float range = maxValue_ - minValue_;
  if (range == 0) return 1 - Progress();
  // With a range of 2 to 10 and a value of 4 this is (10 - 4 - 2) / 8 = 0.5, whereas 1 -
  // Progress() would be 0.75.
  const float inverted = (maxValue_ - currentValue_ - minValue_) / range;
  return std::isfinite(inverted) ? inverted : 1 - Progress();
}

bool ProgressTracker::CheckFinish(std::string_view barName, FinishWording wording) {
  if (finished_) return false;
  // Only reported, because the division still works: from 10 down to 0, a value of 4 gives (4 -
  // 10) / -10 = 0.6.
  if (minValue_ > maxValue_) ReportUpsideDownRange();
  const float progress = Progress();
  const bool reached = decrease_ ? progress <= 0 : progress >= 1;
  if (!reached) return false;
  const char* end =
      wording == FinishWording::Equals ? (decrease_ ? "== 0" : "== 1") : (decrease_ ? "<= 0" : ">= 1");
  engine::Log::Info("Finish was triggered in " + std::string(barName) + " with CurrentProgress() " + end);
  finished_ = true;
  return true;
}

void ProgressTracker::ReportUpsideDownRange() {
  const engine::World* world = engine::World::TryCurrent();
  // Without a world the time counts as 0, which is far enough past the initial -1e9 for a first
  // report to get through.
  const double now = world ? world->time().unscaledTime() : 0;
  // Initialize clears the flag, so the interval is what holds back a bar that is initialized again
  // and again with a bad range.
  if (rangeErrorSinceInitialize_ || now - lastRangeErrorAt_ < kRangeErrorInterval) return;
  rangeErrorSinceInitialize_ = true;
  lastRangeErrorAt_ = now;
  engine::Log::Error("MinValue needs to be greater than MaxValue");
}

std::string ProgressTracker::InitializedText(std::string_view opening, VisualBehaviour behaviour,
                                             FillDirection direction) const {
  std::string text(opening);
  text += "\n MinValue = " + FormatFloat(minValue_) + ", MaxValue = " + FormatFloat(maxValue_) +
          ", CurrentValue = " + FormatFloat(currentValue_) + ".";
  text += std::string("\n Is this progress decreasing?=") + (decrease_ ? "True" : "False") + ".";
  text += std::string("\n Visual behaviour == ") + ValueName(behaviour);
  text += std::string("\n Fill direction == ") + ValueName(direction);
  return text;
}

std::string ProgressTracker::ShortTypeName(std::string qualified) {
  // Cuts after the last "::", so "a::b::Bar" gives "Bar"; the + 2 skips both colons.
  const size_t colons = qualified.rfind("::");
  return colons == std::string::npos ? qualified : qualified.substr(colons + 2);
}

std::string ProgressTracker::FormatFloat(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string must be built from the returned end. The
  // shortest form of a float fits easily in 32 characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace game
