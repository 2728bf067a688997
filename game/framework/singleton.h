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
    if (T* stored = StoredIn(engine::World::Current())) return *stored;
    return FindInstance();
  }

  /// The T of the current world, or null when there is no world or it holds none. A stored one is
  /// returned without a search, so this is cheap to call every frame once the component exists.
  static T* TryInstance() {
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    if (T* stored = StoredIn(*world)) return stored;
    return Lookup(*world);
  }

  /// Looks the component up again and stores the first one found.
  static T& FindInstance() {
    T* found = Lookup(engine::World::Current());
    if (!found) detail::ThrowMissingSingleton(engine::TypeName<T>());
    return *found;
  }

 protected:
  Singleton() = default;

 private:
  /// The stored T when it belongs to `world`: a component of another world (tests run world after world)
  /// counts as missing.
  static T* StoredIn(const engine::World& world) {
    T* stored = _instance.get();
    return stored && &stored->world() == &world ? stored : nullptr;
  }
  /// Stores and returns the first T of `world` (reporting when there are several), or null when none.
  static T* Lookup(engine::World& world) {
    std::vector<T*> found = world.FindObjectsOfType<T>();
    if (found.empty()) return nullptr;
    if (found.size() > 1) detail::ReportSeveralSingletons();
    _instance = found.front();
    return found.front();
  }

  // One slot per concrete T; a weak reference, so it reads empty once that component is destroyed.
  static inline engine::Ref<T> _instance;
};

}  // namespace game
