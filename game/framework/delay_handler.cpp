/*
 * Offers each time base with and without a target. The coroutine forms start a sequence on this
 * component that waits and then checks the callback and target itself, while the async forms pass
 * everything to the world's timer queue. A target is reduced to its life token at the moment of
 * the call, so the object is not touched when the delay ends.
 */
#include "game/framework/delay_handler.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/time/timer_queue.h"

namespace game {

void DelayHandler::DelayedCallCoroutine(float delay, Callback callback) {
  StartCoroutine(CallAfterGameTime(delay, std::move(callback), {}));
}

void DelayHandler::DelayedCallCoroutine(float delay, Callback callback, const engine::Object& target) {
  StartCoroutine(CallAfterGameTime(delay, std::move(callback), engine::TokenHandle(target.lifeToken())));
}

void DelayHandler::DelayedCallCoroutineRealtime(float delay, Callback callback) {
  StartCoroutine(CallAfterRealTime(delay, std::move(callback), {}));
}

void DelayHandler::DelayedCallCoroutineRealtime(float delay, Callback callback,
                                                const engine::Object& target) {
  StartCoroutine(CallAfterRealTime(delay, std::move(callback), engine::TokenHandle(target.lifeToken())));
}

void DelayHandler::DelayedCallAsync(float delay, Callback callback) {
  world().timers().After(delay, std::move(callback));
}

void DelayHandler::DelayedCallAsync(float delay, Callback callback, const engine::Object& target) {
  world().timers().After(delay, std::move(callback), engine::TokenHandle(target.lifeToken()));
}

// An empty target handle means "no target": the call always runs.
engine::Coroutine DelayHandler::CallAfterGameTime(float delay, Callback callback,
                                                  engine::TokenHandle target) {
  // The parameters are taken by value because they must live in the coroutine's frame across the
  // wait; references to the caller's arguments could dangle by then.
  co_await engine::WaitForSeconds{delay};
  // A handle that was set but whose object has been destroyed fails both target tests, and the
  // callback is dropped.
  if (callback && (target.empty() || target.alive())) callback();
}

engine::Coroutine DelayHandler::CallAfterRealTime(float delay, Callback callback,
                                                  engine::TokenHandle target) {
  co_await engine::WaitForSecondsRealtime{delay};
  if (callback && (target.empty() || target.alive())) callback();
}

}  // namespace game
