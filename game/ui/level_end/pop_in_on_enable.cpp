/*
 * Awake keeps the object's own scale, which OnEnable needs as the target after shrinking the
 * object to zero.
 */
#include "game/ui/level_end/pop_in_on_enable.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace game {

void PopInOnEnable::Awake() {
  size_ = transform().localScale();
}

void PopInOnEnable::OnEnable() {
  // Ends a tween left from an earlier showing, so two never drive the scale together.
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(engine::Vec3(0));
  engine::Tweens::Scale(transform(), size_, duration).SetEase(engine::Ease::OutBack);
}

}  // namespace game
