// The values that drive a bar through its type's events. Each record names the bar type T only to tie it
// to that type's events: InitialData<LevelProgressBar> cannot be raised on another bar type by mistake.
#pragma once

namespace game {

template <class T>
struct InitialData {
  float MinValue = 0;
  float MaxValue = 1;
  float CurrentValue = 0;

  InitialData() = default;
  InitialData(float minValue, float maxValue, float currentValue)
      : MinValue(minValue), MaxValue(maxValue), CurrentValue(currentValue) {}
};

template <class T>
struct UpdateData {
  float CurrentValue = 0;
};

/// The argument of a bar type's finish event; it carries nothing but the type.
template <class T>
struct OnFinishProgress {};

}  // namespace game
