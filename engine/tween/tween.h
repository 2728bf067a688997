// Tween: the handle of one tween, as returned by the Tweens shortcuts (tweens.h). Chain its settings:
//   Tweens::LocalMove(ikTarget, Vec3(0), 0.3f).SetEase(Ease::Linear).OnComplete([this] { Eat(); });
#pragma once

#include "engine/tween/tween_handle.h"

namespace engine {

class Tween : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;
};

extern template class TweenHandle<Tween>;

}  // namespace engine
