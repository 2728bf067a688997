/*
 * Turns the chained calls of a handle into edits of the TweenRecord it names, looked up anew by id
 * on each call. Settings go through Editable and are silently dropped once the record no longer
 * takes them, while Kill, Complete and active need only the record itself. The setters return the
 * handle either way, so a chain never breaks on a tween that has ended.
 */
#include "engine/tween/tween_handle.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_system.h"

namespace engine {

template <class Self>
TweenRecord* TweenHandle<Self>::Record() const {
  // A default-constructed handle has no system and behaves like one whose tween is gone.
  return system_ ? system_->Find(id_) : nullptr;
}

template <class Self>
TweenRecord* TweenHandle<Self>::Editable() const {
  TweenRecord* record = Record();
  if (!record || record->state != TweenRecord::State::Playing) return nullptr;
  // A step that its sequence has reached is being played; its settings are fixed from then on.
  if (record->nested && record->started) return nullptr;
  return record;
}

template <class Self>
Self TweenHandle<Self>::SetEase(Ease ease) {
  if (TweenRecord* record = Editable()) {
    if (record->sequence) {
      Log::Warning("tween: a sequence has no ease of its own; its steps keep theirs");
    } else {
      record->ease = ease;
    }
  }
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetLoops(int loops, LoopType type) {
  if (TweenRecord* record = Editable()) {
    // Any negative count is stored as -1 and 0 as 1: -5 becomes -1, which endless() recognises.
    record->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    // Only the loop type is replaced for a sequence; the loop count set above stands.
    if (record->sequence && type == LoopType::Yoyo) {
      Log::Warning("tween: a sequence loops by restarting; Yoyo is played as Restart");
      type = LoopType::Restart;
    }
    record->loopType = type;
  }
  return self();
}

template <class Self>
Self TweenHandle<Self>::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = Editable()) record->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetUpdate(bool unscaledTime) {
  if (TweenRecord* record = Editable()) record->unscaled = unscaledTime;
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetDelay(float seconds) {
  if (TweenRecord* record = Editable()) record->delay = seconds > 0 ? seconds : 0;
  return self();
}

template <class Self>
Self TweenHandle<Self>::SetTargetObject(const void* target, LifeToken* guard) {
  if (TweenRecord* record = Editable()) {
    // The pointer and its guard change together. The record's subject stays as it was, so a
    // transform tween given another target still depends on its transform as well.
    record->target = target;
    record->targetGuard = TokenHandle(guard);
  }
  return self();
}

template <class Self>
void TweenHandle<Self>::Kill() {
  // Uses Record, not Editable, so a step already being played also reaches the system.
  if (TweenRecord* record = Record()) system_->Kill(*record);
}

template <class Self>
void TweenHandle<Self>::Complete() {
  if (TweenRecord* record = Record()) system_->Complete(*record);
}

template <class Self>
bool TweenHandle<Self>::active() const {
  TweenRecord* record = Record();
  return record && record->state == TweenRecord::State::Playing;
}

// The member bodies live in this source file, so each handle type needs its instantiation here; a
// new one without it would fail to link.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

}  // namespace engine
