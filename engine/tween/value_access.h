// Read and write access to a property of any object (a UI fill amount, a colour), for generic tweens.
// Values travel as Vec4 so that one tween record interpolates floats, vectors and colours alike.
#pragma once

#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

class ValueAccess {
 public:
  virtual ~ValueAccess() = default;
  virtual Vec4 Get() const = 0;
  virtual void Set(Vec4 value) const = 0;
};

inline Vec4 ToVec4(float value) {
  return {value, 0, 0, 0};
}
inline Vec4 ToVec4(Vec3 value) {
  return {value, 0};
}
inline Vec4 ToVec4(Color value) {
  return {value.r, value.g, value.b, value.a};
}

template <class T>
T FromVec4(Vec4 value);
template <>
inline float FromVec4<float>(Vec4 value) {
  return value.x;
}
template <>
inline Vec3 FromVec4<Vec3>(Vec4 value) {
  return {value.x, value.y, value.z};
}
template <>
inline Color FromVec4<Color>(Vec4 value) {
  return {value.x, value.y, value.z, value.w};
}

/// Access through a getter and a setter of T (float, Vec3 or Color).
template <class T>
class ValueAccessOf final : public ValueAccess {
 public:
  ValueAccessOf(std::function<T()> getter, std::function<void(T)> setter)
      : getter_(std::move(getter)), setter_(std::move(setter)) {}
  Vec4 Get() const override { return getter_ ? ToVec4(getter_()) : Vec4(0); }
  void Set(Vec4 value) const override {
    if (setter_) setter_(FromVec4<T>(value));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
};

}  // namespace engine
