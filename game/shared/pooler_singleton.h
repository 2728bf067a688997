// The pooler's own scene-singleton base: finds the scene's one active T on first use, again after the
// old one was destroyed (every scene load) and when the stored one belongs to another world than the
// current one, and names the component it took in the log.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace ObjectPoolerSingleton {

template <class T>
class PoolerSingleton : public engine::Component {
 public:
  /// The scene's T. Throws std::runtime_error when the scene has none.
  static T& Instance() {
    T* stored = _instance.get();
    // A pooler of another world (tests run world after world) counts as missing too.
    if (!stored || &stored->world() != &engine::World::Current()) FindInstance();
    return *_instance.get();
  }

 private:
  static void FindInstance() {
    auto found = engine::World::Current().FindObjectsOfType<T>();
    if (found.size() > 1) engine::Log::Error("В сцене найдено несколько синглтонов.");
    if (found.empty()) throw std::runtime_error("В сцене не найдено синглтона " + engine::TypeName<T>());
    T* taken = found.front();
    engine::Log::Info(engine::TypeName<T>() + " on '" + taken->gameObject().name() + "' taken as the " +
                      engine::TypeName<T>() + " singleton");
    _instance = taken;
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace ObjectPoolerSingleton
