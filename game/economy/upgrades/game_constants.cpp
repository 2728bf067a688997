/*
 * Levels go straight to and from the preference store with no cached copy, so a read sees the
 * latest write, and both directions pass through Clamped. Skin flags are handed on to SkinUnlocks.
 */
#include "game/economy/upgrades/game_constants.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/shared/skin_unlocks.h"

namespace game {

namespace {
// Awake mends only the tracks listed here.
constexpr UpgradeType kTracks[] = {UpgradeType::HP, UpgradeType::EatTime, UpgradeType::Count,
                                   UpgradeType::Size};

// For example -3 gives 0, 42 stays 42 and 250 gives 100.
int Clamped(int level) {
  return std::clamp(level, 0, GameConstants::kMaxStoredLevel);
}
}  // namespace

void GameConstants::Awake() {
  UnlockSkin(SkinType::Default);
  for (UpgradeType track : kTracks) {
    const std::string key(ToString(track));
    // An absent key stays absent; it reads as 0 anyway.
    if (!engine::PlayerPrefs::HasKey(key)) continue;
    int stored = engine::PlayerPrefs::GetInt(key, 0);
    if (stored == Clamped(stored)) continue;
    engine::Log::Warning("upgrades: the stored " + key + " level " + std::to_string(stored) +
                         " is out of range; it reads as " + std::to_string(Clamped(stored)));
    engine::PlayerPrefs::SetInt(key, Clamped(stored));
  }
}

int GameConstants::GetUpgradeLevelOf(UpgradeType upgradeType) const {
  return Clamped(engine::PlayerPrefs::GetInt(ToString(upgradeType), 0));
}

void GameConstants::SetUpgradeLevelOf(UpgradeType upgradeType, int levelToSet) {
  engine::PlayerPrefs::SetInt(ToString(upgradeType), Clamped(levelToSet));
  // Raised even when the level is unchanged, so a listener cannot take it as proof of a purchase.
  if (!OnUpgrade.empty()) OnUpgrade.Raise();
}

void GameConstants::UnlockSkin(SkinType skinType) {
  SkinUnlocks::Unlock(skinType);
}

bool GameConstants::IsSkinUnlocked(SkinType skinType) const {
  return SkinUnlocks::IsUnlocked(skinType);
}

}  // namespace game
