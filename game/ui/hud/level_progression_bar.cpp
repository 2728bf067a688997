/*
 * Animates a bar and its percentage from the hub's eaten count. StartCount fixes the target share
 * once, so later eats do not move it, and the coroutine redraws through UpdateBar.
 */
#include "game/ui/hud/level_progression_bar.h"

#include <algorithm>

#include "game/framework/observer.h"

namespace game {

void LevelProgressionBar::UpdateBar(float fillAmount) {
  if (percentText) percentText->SetText(std::to_string(static_cast<int>(fillAmount * 100)) + "%");
  if (fillImage) fillImage->SetFillAmount(fillAmount);
}

void LevelProgressionBar::StartCount() {
  const Observer& hub = Observer::Instance();
  if (hub.EnemyCountToWin() <= 0) return;
  // Capped at full: 12 eaten of 10 gives 1, not 1.2.
  float reached =
      std::min(static_cast<float>(hub.EatenCount()) / static_cast<float>(hub.EnemyCountToWin()), 1.0f);
  StartCoroutine(CountUp(reached));
}

engine::Coroutine LevelProgressionBar::CountUp(float reached) {
  float fill = 0;
  while (fill < reached) {
    fill += 0.01f;
    UpdateBar(fill);
    co_await engine::NextFrame{};
  }
}

}  // namespace game
