// LevelProgressBar: the current level's number ("LEVEL 3" as authored around it) over a line bar of its
// own type. It shows the number LevelManager displays and hides when the try ends. Nothing in the game
// drives its bar: it keeps what its scene gives it.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/progress_bars/scene_line_progress_bar.h"

namespace game {

class LevelProgressBar : public SceneLineProgressBar<LevelProgressBar> {
 public:
  /// Receives the level number in decimal.
  engine::Ref<engine::Text> levelNumber;
  InitialData<LevelProgressBar> initialData;
  UpdateData<LevelProgressBar> updateData;

  void InitializeProgress(float minValue, float maxValue, float currentValue);
  void UpdateProgress(float currentValue);

 protected:
  void Awake() override;
};

}  // namespace game
