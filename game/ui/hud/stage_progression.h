// Splits play into a persisted cycle of stages, each with its own quota, and can declare the win when the
// current stage's quota is met. The stage index lives under "PrefsCurrentStage".
#pragma once

#include <vector>

#include "game/framework/singleton.h"

namespace game {

class StageProgression : public Singleton<StageProgression> {
 public:
  /// Quotas, one per stage (scene setting).
  std::vector<int> eatCountToNextStage;
  /// True after the last stage of the cycle was completed in this scene.
  bool IsLastStage = false;

  /// The stored stage; a stored index outside the quota list (the list was shortened) reads as 0.
  int GetCurrentStage() const;
  void SetCurrentStage(int value);
  /// The current stage's quota (0 when there are no stages).
  int EatCountToNextStage() const;
  /// Wins the try once the eaten count reaches one less than the current quota, advancing the stored stage
  /// (and wrapping to 0 after the last).
  void CheckProgress();
  int GetEatCountToWin() const;
  int GetAlreadyEatenCount() const;
};

}  // namespace game
