/*
 * Shows the remaining enemies as a text and a fill bar, refreshed once at start and after each
 * OnEat of the hub.
 */
#include "game/ui/hud/enemies_left_view.h"

#include "game/framework/delay_handler.h"
#include "game/framework/observer.h"
#include "game/publisher_sdk/localized_text.h"

namespace game {

void EnemiesLeftView::Start() {
  UpdateBar();
  Observer::Instance().OnEat.Add(*this, [this] { UpdateBar(); });
}

void EnemiesLeftView::UpdateBar() {
  // Refresh reads the hub when the delay has passed, not at the moment of the eat.
  DelayHandler::Instance().DelayedCallCoroutine(
      0.01f, [this] { Refresh(); }, *this);
}

void EnemiesLeftView::UpdateText(const std::string& text, int count) {
  if (!enemiesLeftText) return;
  Quorvel::Tessel::LocalizedText::Show(*enemiesLeftText, "hud_enemies_left", {std::to_string(count)},
                                       text + std::to_string(count));
}

void EnemiesLeftView::Refresh() {
  const Observer& hub = Observer::Instance();
  UpdateText("Enemies left: ", hub.EnemyLeft());
  if (fillImage && hub.EnemyCountToWin() > 0) {
    // The bar drains as enemies are eaten: 5 left of 20 fills 0.25. The check above prevents a
    // division by zero.
    fillImage->SetFillAmount(static_cast<float>(hub.EnemyLeft()) / static_cast<float>(hub.EnemyCountToWin()));
  }
}

}  // namespace game
