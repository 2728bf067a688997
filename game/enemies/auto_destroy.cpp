/*
 * Movement and end of life run side by side: Update keeps translating the object through the 0.2 s
 * shrink, and it is destroyed only when that tween completes.
 */
#include "game/enemies/auto_destroy.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/framework/delay_handler.h"

namespace game {

void AutoDestroy::OnEnable() {
  DelayHandler::Instance().DelayedCallCoroutine(
      1, [this] { ShrinkAndDestroy(); }, *this);
}

void AutoDestroy::Update() {
  transform().Translate(engine::math::kForward * (2 * world().time().deltaTime()));
}

void AutoDestroy::ShrinkAndDestroy() {
  engine::Tweens::Scale(transform(), engine::Vec3(0), 0.2f).OnComplete([this] {
    world().Destroy(gameObject());
  });
}

}  // namespace game
