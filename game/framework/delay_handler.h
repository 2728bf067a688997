// DelayHandler: run a callback after some seconds, in one of three time bases. One per level scene,
// reached with DelayHandler::Instance().
//
//   auto& delays = DelayHandler::Instance();
//   delays.DelayedCallCoroutine(0.1f, [this] { RestoreMaterial(); });          // game time
//   delays.DelayedCallCoroutineRealtime(2.0f, [this] { ShowDeclineButton(); }); // real time
//   delays.DelayedCallAsync(0.7f, [] { Observer::Instance().CallOnLoseLevel(); }, *this);  // awaited
//
// Game time: scaled time, stops while the time scale is 0. Real time: unscaled. Both are timed sequences
// owned by this DelayHandler, tested once per frame (a delay of 0 runs on the next frame), and dropped
// when it is deactivated or destroyed, so a scene load drops them. Every form can name a target: the call
// is dropped if that object has been destroyed by the time it comes due (a callback that touches a
// component which may be destroyed first must name it).
// Awaited: a wall-clock timer on the world's timer queue, run on the main thread; independent of the
// time scale and of the scene, so it survives a scene load. Name the call's target (the component whose
// state the callback touches) and the call is dropped if that target has been destroyed by then; a call
// without a target always runs. A null callback fails when the timer comes due and is logged.
#pragma once

#include <functional>

#include "engine/core/life_token.h"
#include "engine/coroutine/coroutine.h"
#include "game/framework/singleton.h"

namespace engine {
class Object;
}

namespace game {

class DelayHandler : public Singleton<DelayHandler> {
 public:
  using Callback = std::function<void()>;

  /// After `delay` seconds of scaled game time; a null callback is skipped.
  void DelayedCallCoroutine(float delay, Callback callback);
  void DelayedCallCoroutine(float delay, Callback callback, const engine::Object& target);
  /// After `delay` seconds of unscaled real time; a null callback is skipped.
  void DelayedCallCoroutineRealtime(float delay, Callback callback);
  void DelayedCallCoroutineRealtime(float delay, Callback callback, const engine::Object& target);
  /// After `delay` seconds of wall-clock time, whatever happens to this scene.
  void DelayedCallAsync(float delay, Callback callback);
  /// The same, dropped rather than run when `target` has been destroyed by then.
  void DelayedCallAsync(float delay, Callback callback, const engine::Object& target);

 private:
  static engine::Coroutine CallAfterGameTime(float delay, Callback callback, engine::TokenHandle target);
  static engine::Coroutine CallAfterRealTime(float delay, Callback callback, engine::TokenHandle target);
};

}  // namespace game
