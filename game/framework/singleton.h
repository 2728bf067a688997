// Singleton<T>: reach a scene's one service component (the hub, delayed calls, the level manager...) by
// type, without wiring. The component type derives from it: `class Observer : public Singleton<Observer>`.
//
//   Observer::Instance().OnEat.Raise();
//
// The first Instance() in a scene finds the component with the engine's query over active objects;
// later calls return the stored one until it is destroyed (a scene load destroys it), after which the
// next call finds the new scene's component. Several found: an error line, the first is used. None
// found: throws std::runtime_error, a scene-authoring error that ends the calling callback.
// While a scene is built, all of its objects count as active before any of them wakes, so an Awake or
// OnEnable may ask for a singleton made later in the same build.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace game {

namespace detail {
void ReportSeveralSingletons();
[[noreturn]] void ThrowMissingSingleton(const std::string& typeName);
}  // namespace detail

template <class T>
class Singleton : public engine::Component {
 public:
  /// The T of the current scene; throws when the scene holds none.
  static T& Instance() {
    T* stored = _instance.get();
    // A component of another world (tests run world after world) counts as missing too.
    if (!stored || &stored->world() != &engine::World::Current()) return FindInstance();
    return *stored;
  }

  /// The T of the current world, or null when there is no world or it holds none. A stored one is
  /// returned without a search, so this is cheap to call every frame once the component exists.
  static T* TryInstance() {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    T* stored = _instance.get();
    if (stored && &stored->world() == world) return stored;
    T* found = world->FindObjectOfType<T>();
    if (found) _instance = found;
    return found;
  }

  /// Looks the component up again and stores the first one found.
  static T& FindInstance() {
    std::vector<T*> found = engine::World::Current().FindObjectsOfType<T>();
    if (found.empty()) detail::ThrowMissingSingleton(engine::TypeName<T>());
    if (found.size() > 1) detail::ReportSeveralSingletons();
    _instance = found.front();
    return *found.front();
  }

 protected:
  Singleton() = default;

 private:
  // One slot per concrete T; a weak reference, so it reads empty once that component is destroyed.
  static inline engine::Ref<T> _instance;
};

}  // namespace game
