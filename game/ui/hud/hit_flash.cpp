#include "game/ui/hud/hit_flash.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/creature/health.h"

namespace game {

void HitFlash::Start() {
  // Guarded by this component's life: a flash destroyed before the health leaves no listener behind.
  if (health) health->OnDamage.Add(*this, [this] { Flash(); });
  Show();
}

void HitFlash::Flash() {
  alpha_ = peakAlpha;
  Show();
}

void HitFlash::Update() {
  if (alpha_ <= 0) return;
  float dt = world().time().unscaledDeltaTime();
  alpha_ = std::max(0.0f, alpha_ - peakAlpha * dt / std::max(fadeTime, 0.001f));
  Show();
}

void HitFlash::Show() {
  for (const engine::Ref<engine::Image>& edge : edges) {
    if (!edge) continue;
    engine::Color color = edge->color();
    color.a = alpha_;
    edge->SetColor(color);
    edge->gameObject().SetActive(alpha_ > 0);
  }
}

}  // namespace game
