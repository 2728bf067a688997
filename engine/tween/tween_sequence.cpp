/*
 * Passes each building call on to the tween system, looking the records up afresh, so a chain on a
 * vanished sequence runs on without effect.
 */
#include "engine/tween/tween_sequence.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

TweenSequence TweenSequence::Append(Tween tween) {
  TweenRecord* sequence = Record();
  // Slots are numbered per system, so a tween of another system counts as missing.
  TweenRecord* step = system_ && tween.system() == system_ ? system_->Find(tween.id()) : nullptr;
  if (!sequence || !step) {
    Log::Warning("tween: cannot append: the sequence or the tween no longer exists");
  } else {
    system_->Append(*sequence, *step);
  }
  return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) {
  if (TweenRecord* sequence = Record()) system_->AppendInterval(*sequence, seconds);
  return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) {
  if (TweenRecord* sequence = Record()) system_->AppendCallback(*sequence, std::move(callback));
  return *this;
}

}  // namespace engine
