/*
 * Subscribes to coin landings and answers each with a short scale punch on its own transform.
 */
#include "game/ui/hud/coin_counter_bump.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/economy/coin_animator.h"

namespace game {

void CoinCounterBump::Start() {
  // Scenes without coin flights have nothing to bump on.
  if (auto* animator = world().FindObjectOfType<CoinAnimator>())
    animator->OnCoinLanded.Add(*this, [this] { Bump(); });
}

void CoinCounterBump::Bump() {
  // Must come before localScale is read below: a scale taken mid-punch would become the new base
  // size.
  engine::Tweens::Complete(transform());
  engine::Tweens::PunchScale(transform(), engine::Vec3(strength, strength, 0) * transform().localScale(),
                             duration, 6, 0.5f);
}

}  // namespace game
