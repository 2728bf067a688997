/*
 * Sets the popup bool, then switches the lit star's object; either reference may be empty without
 * stopping the other.
 */
#include "game/ui/level_end/finish_star.h"

#include "engine/core/game_object.h"
#include "game/framework/animator_hashes.h"

namespace game::Templates::UI {

void FinishStar::SetVisible(bool value) {
  if (animator) animator->SetBool(AnimatorHashes::FinishStarPopup, value);
  if (starToActivate) starToActivate->SetActive(value);
}

}  // namespace game::Templates::UI
