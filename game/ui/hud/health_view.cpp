/*
 * Ties a fill image to the scene's Health. Nothing is looked up until OnStartGame, when Follow
 * stores the health and its starting points and subscribes UpdateBar to its damage event.
 */
#include "game/ui/hud/health_view.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/creature/health.h"
#include "game/framework/observer.h"

namespace game {

void HealthView::Awake() {
  Observer::Instance().OnStartGame.Add(*this, [this] { Follow(); });
}

void HealthView::Follow() {
  Health* health = world().FindObjectOfType<Health>();
  if (!health) {
    engine::Log::Warning("creature: HealthView on '" + name() + "' finds no Health in the scene");
    return;
  }
  playerHealth = health;
  MaxHealth = health->CurrentHealth();
  health->OnDamage.Add(*this, [this] { UpdateBar(); });
}

void HealthView::UpdateBar() {
  if (!fillImage || !playerHealth) return;
  if (MaxHealth <= 0) {
    engine::Log::Warning("creature: HealthView on '" + name() + "' has no maximum health; the bar shows 0");
    fillImage->SetFillAmount(0);
    return;
  }
  // Cast before dividing, since integer division would drop the fraction: 3 of 4 points must give
  // 0.75, not 0.
  fillImage->SetFillAmount(static_cast<float>(playerHealth->CurrentHealth()) / static_cast<float>(MaxHealth));
}

}  // namespace game
