/*
 * Prints the displayed level number once on Awake, hides itself on a win or a loss, and hands
 * progress values to the base class.
 */
#include "game/ui/hud/level_progress_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"

namespace game {

void LevelProgressBar::Awake() {
  if (levelNumber) levelNumber->SetText(std::to_string(LevelManager::Instance().CurrentDisplayLevelNumber()));
  Observer& hub = Observer::Instance();
  hub.OnLoseLevel.Add(*this, [this] { gameObject().SetActive(false); });
  hub.OnWinLevel.Add(*this, [this] { gameObject().SetActive(false); });
}

void LevelProgressBar::InitializeProgress(float minValue, float maxValue, float currentValue) {
  initialData = InitialData<LevelProgressBar>(minValue, maxValue, currentValue);
  Initialize(initialData);
}

// Hides the base's UpdateProgress() without arguments, whose event GlobalLevelProgressBar raises;
// here the value goes straight to UpdateCurrentProgress.
void LevelProgressBar::UpdateProgress(float currentValue) {
  updateData.CurrentValue = currentValue;
  UpdateCurrentProgress(updateData);
}

}  // namespace game
