/*
 * Passes a component's enable changes and timed sequences on to its world, through the pointers
 * that GameObject::Attach sets.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

const std::string& Component::name() const {
  return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so a nested call with the same value returns at the check
  // above.
  enabled_ = enabled;
  if (enabled) {
    world().EnableComponent(*this);
  } else {
    world().DisableComponent(*this);
  }
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Error("cannot start a timed sequence on '" + name() + "': the object is inactive");
    return 0;
  }
  return world().coroutines().Start(*this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineId id) {
  // 0 is what a refused start returns, so stopping it does nothing.
  if (id != 0) world().coroutines().Stop(id);
}

void Component::StopAllCoroutines() {
  world().coroutines().StopAll(*this);
}

}  // namespace engine
