// Ref<T>: a weak reference to an engine object (game object, component or transform).
// It reads as missing (null) once the object is destroyed, so nothing ever follows freed memory.
//
//   Ref<Health> health = other.GetComponent<Health>();
//   if (health) health->GetDamage(type);      // get() / bool test: null when destroyed
//   health->GetDamage(type);                  // throws MissingReferenceError when destroyed
//
// T must offer `LifeToken* lifeToken() const` (Object and Transform do).
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/life_token.h"
#include "engine/core/missing_reference_error.h"
#include "engine/core/type_name.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT: implicit, like a pointer
  Ref(T* object) noexcept          // NOLINT: implicit, like a pointer
      : token_(object ? object->lifeToken() : nullptr), object_(object) {}
  Ref(T& object) noexcept : Ref(&object) {}  // NOLINT

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
  noexcept  // NOLINT
      : token_(other.token()), object_(other.get()) {}

  /// The object, or null when it was destroyed (or never set).
  T* get() const noexcept { return token_.alive() ? object_ : nullptr; }

  T* operator->() const {
    T* object = get();
    if (!object) throw MissingReferenceError(TypeName<T>());
    return object;
  }
  T& operator*() const { return *operator->(); }

  explicit operator bool() const noexcept { return get() != nullptr; }

  /// True when this was set to an object that has since been destroyed.
  bool IsDestroyed() const noexcept { return !token_.empty() && !token_.alive(); }

  void Reset() noexcept { *this = Ref(); }

  LifeToken* token() const noexcept { return token_.get(); }

  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  TokenHandle token_;
  T* object_ = nullptr;
};

}  // namespace engine
