// ComponentCast<T>: a component as a T, or null, as dynamic_cast answers, with the answer remembered for
// each concrete component type. Finding components by type (GetComponent, FindObjectsOfType) asks about
// many components of other types, and a dynamic_cast that fails compares type names along the whole
// class chain; the memo asks that once per concrete type and T.
//
// Limitations: one memo per T and thread; it only grows (one entry for every concrete type asked about).
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

/// Which concrete types (by their type_info) cast to one type.
class CastMemo {
 public:
  CastMemo();
  /// Whether `type` casts, from the memo; `cast` is asked (with a component of that type) the first time.
  template <class Cast>
  bool Casts(const std::type_info& type, Cast&& cast) {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.type == &type) return slot.casts;
      if (!slot.type) {
        bool casts = cast();
        Remember(type, casts);
        return casts;
      }
    }
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    bool casts = false;
  };
  static std::size_t Hash(const std::type_info& type) {
    return static_cast<std::size_t>((reinterpret_cast<uintptr_t>(&type) >> 3) * 0x9E3779B97F4A7C15ull >> 32);
  }
  void Remember(const std::type_info& type, bool casts);

  std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
  std::size_t used_ = 0;
};

template <class T, class From>
T* ComponentCast(From* component) {
  if (!component) return nullptr;
  thread_local CastMemo memo;
  if (!memo.Casts(typeid(*component), [component] { return dynamic_cast<T*>(component) != nullptr; }))
    return nullptr;
  return dynamic_cast<T*>(component);
}

}  // namespace engine
