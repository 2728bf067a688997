// GameConstants: the scene's keeper of the upgrade levels and the skin unlock flags in the preference
// store, and the names of the other preference keys the creature's parts use. One per level scene.
//
//   int hp = GameConstants::Instance().GetUpgradeLevelOf(UpgradeType::HP);
//   GameConstants::Instance().SetUpgradeLevelOf(UpgradeType::HP, hp + 1);
//
// A level is the integer stored under the track's name ("HP", "EatTime", "Count", "Size"), 0 when absent.
// Stored levels are read within [0, kMaxStoredLevel]: when the scene's GameConstants is created, a stored
// level below 0 is written back as 0 and one above the limit as the limit, each with one warning, so the
// spawners and civilians that read "Size" directly see the same level.
#pragma once

#include "engine/events/event.h"
#include "game/framework/singleton.h"
#include "game/shared/skin_type.h"
#include "game/shared/upgrade_type.h"

namespace game {

class GameConstants : public Singleton<GameConstants> {
 public:
  static constexpr const char* PrefsLastSelectedSkin = "PrefsLastSelectedSkin";
  static constexpr const char* PrefsCurrentStage = "PrefsCurrentStage";
  static constexpr const char* PrefsSoundEnabled = "PrefsSoundEnabled";
  static constexpr const char* PrefsHapticEnabled = "PrefsHapticEnabled";
  /// The highest level a track is ever applied with: far beyond any price table, and small enough that
  /// applying it level by level stays quick and the creature's values stay finite.
  static constexpr int kMaxStoredLevel = 100;

  /// Raised after every level write.
  engine::Event<> OnUpgrade;

  /// The stored level of `upgradeType` within [0, kMaxStoredLevel]; 0 when absent.
  int GetUpgradeLevelOf(UpgradeType upgradeType) const;
  /// Stores `levelToSet` (within [0, kMaxStoredLevel]) under the track's name, then raises OnUpgrade.
  void SetUpgradeLevelOf(UpgradeType upgradeType, int levelToSet);
  void UnlockSkin(SkinType skinType);
  bool IsSkinUnlocked(SkinType skinType) const;

 protected:
  /// Unlocks the Default look and mends stored levels out of range.
  void Awake() override;
};

}  // namespace game
