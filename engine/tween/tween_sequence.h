// TweenSequence: the handle of a sequence, which plays its steps one after another: tweens, waits and
// callbacks. Each tween step captures its start values when the sequence first reaches it; a restarting
// loop rewinds every step to those recorded values and plays them again.
//   Tweens::Sequence()
//       .Append(Tweens::LocalMoveY(skin, limits.x, 0.7f).SetEase(Ease::Linear))
//       .Append(Tweens::LocalMoveY(skin, limits.y, 0.7f).SetEase(Ease::Linear))
//       .SetLoops(-1, LoopType::Restart);
// Steps are added before the sequence's first update; a sequence always loops by restarting. Completing a
// sequence jumps its remaining steps to their ends without their own callbacks, then runs its OnComplete.
#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class TweenSequence : public TweenHandle<TweenSequence> {
 public:
  using TweenHandle::TweenHandle;

  /// Adds a tween that has not started yet as the next step; the sequence plays it from now on.
  TweenSequence Append(Tween tween);
  /// Adds a wait of `seconds`.
  TweenSequence AppendInterval(float seconds);
  /// Adds a call, made when the sequence passes this point (once per cycle).
  TweenSequence AppendCallback(std::function<void()> callback);
};

extern template class TweenHandle<TweenSequence>;

}  // namespace engine
