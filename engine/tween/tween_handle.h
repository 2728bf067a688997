// The fluent settings shared by Tween and TweenSequence handles. A handle is a small value naming one
// tween of a TweenSystem; once that tween has ended and been removed, the handle's calls do nothing.
// A handle must not be used after its world is gone.
//
// Settings are meant for the frame the tween is made in (before its first update); the start values are
// captured at that first update, after any delay. A tween inside a sequence takes settings only until the
// sequence reaches it, and is killed or completed through its sequence.
#pragma once

#include <concepts>
#include <functional>

#include "engine/core/life_token.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenSystem;
struct TweenRecord;

template <class T>
concept TweenTargetObject = requires(const T& target) {
  { target.lifeToken() } -> std::convertible_to<LifeToken*>;
};

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}

  /// Default: OutQuad. Ignored (with a warning) on a sequence: its steps keep their own eases.
  Self SetEase(Ease ease);
  /// Plays `loops` cycles (-1: endless; 0 counts as 1). A finite tween completes after its last cycle; an
  /// endless one never does (Complete leaves it alone; Kill stops it).
  Self SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs once when the tween reaches its end or is completed; never when killed or when its target died.
  Self OnComplete(std::function<void()> callback);
  /// True: runs on real frame time, unaffected by the time scale. Default: scaled game time.
  Self SetUpdate(bool unscaledTime);
  /// Waits `seconds` before starting (and capturing its start values). [Limit: >= 0]
  Self SetDelay(float seconds);
  /// What Kill and Complete look for; the tween also ends quietly once this object is destroyed.
  /// Transform tweens target their transform already.
  template <TweenTargetObject Target>
  Self SetTarget(const Target& target) {
    return SetTargetObject(&target, target.lifeToken());
  }

  /// Stops the tween without callbacks.
  void Kill();
  /// Jumps the tween to its end and runs its completion callback (not for endless tweens).
  void Complete();
  /// True until the tween has ended (finished, completed or killed).
  bool active() const;
  TweenId id() const { return id_; }
  TweenSystem* system() const { return system_; }

 protected:
  Self SetTargetObject(const void* target, LifeToken* guard);
  /// The record while the tween still takes settings, else null.
  TweenRecord* Editable() const;
  TweenRecord* Record() const;
  Self& self() { return static_cast<Self&>(*this); }

  TweenSystem* system_ = nullptr;
  TweenId id_;
};

}  // namespace engine
