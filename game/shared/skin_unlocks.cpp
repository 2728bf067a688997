/*
 * Keeps one integer preference per look; a key never written reads as 0, so that look is locked.
 */
#include "game/shared/skin_unlocks.h"

#include "engine/prefs/player_prefs.h"

namespace game {

void SkinUnlocks::Unlock(SkinType skinType) {
  engine::PlayerPrefs::SetInt(Key(skinType), 1);
}

bool SkinUnlocks::IsUnlocked(SkinType skinType) {
  return engine::PlayerPrefs::GetInt(Key(skinType), 0) == 1;
}

}  // namespace game
