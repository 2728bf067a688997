#include "game/ui/level_end/finish_stars_on_show.h"

#include "game/ui/level_end/finish_panel.h"

namespace game {

void FinishStarsOnShow::OnEnable() {
  // The panel object is active while its scene is built, before any try has ended.
  if (panel && panel->opened()) StartCoroutine(panel->AnimateStars(panel->lastGameWon()));
}

}  // namespace game
