/*
 * Draws a group of level blocks and a bar from three stored numbers. Start first rolls a finished
 * group over, then labels the blocks and opens the bar, and finally subscribes to the hub. From
 * there the hub's events drive it: game start moves the bar, a win or loss hides the object, and
 * loading the next scene advances the stored place.
 */
#include "game/ui/hud/global_level_progress_bar.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"

namespace game {
namespace {

template <class Graphic>
void Show(const engine::Ref<Graphic>& graphic, bool shown) {
  if (graphic) graphic->gameObject().SetActive(shown);
}

}  // namespace

void GlobalLevelProgressBar::GlobalLevelProgressBarBlock::SwitchDisplayType(
    BlockDisplayType displayType) const {
  Show(levelText, displayType == BlockDisplayType::DisplayLevel);
  Show(bossImage, displayType == BlockDisplayType::DisplayBoss);
  Show(bonusImage, displayType == BlockDisplayType::DisplayBonus);
}

// Keeps the index inside the six-entry tables: a stored 11 is still 6 after one rollover and reads
// entry 5.
size_t GlobalLevelProgressBar::PlaceIndex(int globalProgress) {
  return static_cast<size_t>(std::clamp(globalProgress, 0, kGroupSize));
}

void GlobalLevelProgressBar::Start() {
  // Must come first, because the labels and the bar both read the values it rewrites.
  StartNewGroupIfComplete();
  LabelBlocks();
  InitializeProgress(updateBarProgress.Value());
  Observer& hub = Observer::Instance();
  hub.OnStartGame.Add(*this, [this] { SetHalfProgress(updateBarProgress.Value()); });
  hub.OnLoseLevel.Add(*this, [this] { gameObject().SetActive(false); });
  hub.OnWinLevel.Add(*this, [this] { gameObject().SetActive(false); });
  // Moves only the stored place. The bar is not redrawn, and a place of 6 waits for the next Start
  // to be rolled over.
  hub.OnLoadNextScene.Add(*this, [this] { IncreaseGlobalProgress(); });
}

void GlobalLevelProgressBar::StartNewGroupIfComplete() {
  // Place 5 still belongs to this group. Place 6 becomes 1, and a passed count of 1 becomes 6.
  if (updateBarProgress.Value() <= kGroupSize) return;
  updateBarProgress.SetValue(updateBarProgress.Value() - kGroupSize);
  passedLevelsCount.SetValue(passedLevelsCount.Value() + kGroupSize);
  // Stored, so later scenes of the same group print the same numbers while the current level moves
  // on.
  firstBlockLevelNumber.SetValue(LevelManager::Instance().CurrentDisplayLevelNumber());
}

void GlobalLevelProgressBar::LabelBlocks() {
  const LevelManager& levels = LevelManager::Instance();
  const int passed = passedLevelsCount.Value();
  int number = firstBlockLevelNumber.Value();
  for (size_t i = 0; i < progressBlocks.size(); ++i) {
    const GlobalLevelProgressBarBlock& block = progressBlocks[i];
    const int levelIndex = levels.GetLevelIndexFromLevelsCount(passed + static_cast<int>(i));
    if (levels.IsBossLevel(levelIndex)) {
      block.SwitchDisplayType(BlockDisplayType::DisplayBoss);
    } else if (levels.IsBonusLevel(levelIndex)) {
      block.SwitchDisplayType(BlockDisplayType::DisplayBonus);
      // Cancels the increment below: from 7, level, bonus, level prints 7, picture, 8, while a
      // boss in the middle gives 7, picture, 9.
      --number;
    } else {
      block.SwitchDisplayType(BlockDisplayType::DisplayLevel);
      if (block.levelText) block.levelText->SetText(std::to_string(number));
    }
    ++number;
  }
}

void GlobalLevelProgressBar::InitializeProgress(int globalProgress) {
  initialData = InitialData<GlobalLevelProgressBar>(0, 1, progressToInitValue[PlaceIndex(globalProgress)]);
  Initialize(initialData);
}

void GlobalLevelProgressBar::SetHalfProgress(int globalProgress) {
  updateData.CurrentValue = progressToHalfValue[PlaceIndex(globalProgress)];
  UpdateProgress().Raise(updateData);
}

void GlobalLevelProgressBar::IncreaseGlobalProgress() {
  updateBarProgress.SetValue(updateBarProgress.Value() + 1);
}

}  // namespace game
