// GlobalLevelProgressBar: the level road at the top of the screen: a row of five level blocks, each
// showing its level's number, a boss picture or a bonus picture, over a bar that marks how far along the
// row the player is. It works in groups of five levels and keeps its place across launches:
//   "UpdateBarProgress"        the current level's place in its group, 1 to 5 (6: the group is complete)
//   "PassedLevelsCount"        the level count the first block stands for (from 1)
//   "FirstDisplayLevelNumber"  the number printed on the first numbered block
// Each won level (OnLoadNextScene) moves one place on; the scene after a complete group starts the next
// group. A retry changes nothing. The bar opens at the group place's value and moves on to its "half"
// value when play starts; the road hides when the try ends.
//
// Bonus levels take no number (the numbers skip them whatever LevelManager's countBonusLevels says); a
// boss level uses its number up without showing it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/player_prefs_property.h"
#include "game/ui/progress_bars/scene_line_progress_bar.h"

namespace game {

class GlobalLevelProgressBar : public SceneLineProgressBar<GlobalLevelProgressBar> {
 public:
  enum class BlockDisplayType { DisplayLevel = 0, DisplayBoss = 1, DisplayBonus = 2 };

  struct GlobalLevelProgressBarBlock {
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> bossImage;
    engine::Ref<engine::Image> bonusImage;

    /// Shows the number, the boss picture or the bonus picture, and hides the other two.
    void SwitchDisplayType(BlockDisplayType displayType) const;
  };

  static constexpr int kGroupSize = 5;
  /// Bar position by group place (index 1 to 5) when the scene opens, and once the try starts.
  static constexpr std::array<float, 6> progressToInitValue{0, 0.14f, 0.355f, 0.57f, 0.785f, 1};
  static constexpr std::array<float, 6> progressToHalfValue{0, 0.185f, 0.4f, 0.61f, 0.825f, 1};

  /// The five blocks, in order. Scene setting.
  std::vector<GlobalLevelProgressBarBlock> progressBlocks;
  InitialData<GlobalLevelProgressBar> initialData;
  UpdateData<GlobalLevelProgressBar> updateData;
  PlayerPrefsProperty<int> updateBarProgress{"UpdateBarProgress", 1};
  PlayerPrefsProperty<int> passedLevelsCount{"PassedLevelsCount", 1};
  PlayerPrefsProperty<int> firstBlockLevelNumber{"FirstDisplayLevelNumber", 1};

  /// Opens the bar (0 to 1) at progressToInitValue[globalProgress].
  void InitializeProgress(int globalProgress);
  /// Moves every bar of this type to progressToHalfValue[globalProgress].
  void SetHalfProgress(int globalProgress);
  /// One place on in the group.
  void IncreaseGlobalProgress();

 protected:
  void Start() override;

 private:
  /// A stored place outside 0..5 (a damaged store) reads as the nearest end.
  static size_t PlaceIndex(int globalProgress);
  void StartNewGroupIfComplete();
  void LabelBlocks();
};

}  // namespace game
