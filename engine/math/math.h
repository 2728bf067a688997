// Vector, quaternion and angle helpers on top of GLM, in the game's conventions:
// y is up, +z is forward, +x is right; angles in degrees; Euler angles apply z, then x, then y.
#pragma once

#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// Below this length a direction counts as zero and is not normalised.
inline constexpr float kNormalizeEpsilon = 0.00001f;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

inline Quat Identity() {
  return Quat(1, 0, 0, 0);
}

/// The direction divided by its length, or zero when the length is kNormalizeEpsilon or less.
inline Vec3 NormalizedOrZero(Vec3 v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vec3(0);
}
inline Vec2 NormalizedOrZero(Vec2 v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vec2(0);
}

/// Rotation from Euler angles in degrees (applied about z, then x, then y).
Quat FromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360).
Vec3 ToEuler(Quat q);

/// The rotation whose forward (+z) axis points along `forward` and whose up is as close to `up` as it can be.
/// A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

/// Spherical interpolation, shortest way, t clamped to [0, 1].
Quat Slerp(Quat from, Quat to, float t);

/// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);

/// Whether two values hold the very same bits: a zero of the other sign, or another NaN, is another
/// value. For skipping a write that would store what is already there.
template <class Value>
bool SameBits(const Value& a, const Value& b) {
  return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

inline float Clamp01(float t) {
  return t < 0.0f ? 0.0f : (1.0f < t ? 1.0f : t);  // as std::clamp: NaN stays NaN
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float Distance(Vec3 a, Vec3 b) {
  return glm::length(a - b);
}

/// Wraps an angle in degrees into [0, 360).
float WrapAngle360(float degrees);
/// The shortest signed difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace math
}  // namespace engine
