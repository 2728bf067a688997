/*
 * Converts between quaternions, Euler angles and look directions, and does angle arithmetic in
 * degrees. ToEuler undoes the yaw * pitch * roll product of FromEuler, so the two must change
 * together. WrapAngle360 brings Euler results into range and is the base of DeltaAngle.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat FromEuler(Vec3 degrees) {
  Quat yaw = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
  Quat pitch = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
  Quat roll = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
  return yaw * pitch * roll;
}

Vec3 ToEuler(Quat q) {
  // Inverse of yaw * pitch * roll: read the angles off the rotated basis.
  q = glm::normalize(q);
  Vec3 forward = q * kForward;
  Vec3 up = q * kUp;
  Vec3 right = q * kRight;
  // Positive pitch tips forward down: 30 degrees gives forward.y = -0.5, hence the minus. The
  // clamp keeps rounding from pushing asin out of its domain.
  float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
  float yaw = 0, roll = 0;
  if (std::abs(forward.y) < 0.9999f) {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: fold roll into yaw.
    yaw = std::atan2(-right.z, right.x);
    roll = 0;
  }
  return {WrapAngle360(pitch * kRad2Deg), WrapAngle360(yaw * kRad2Deg), WrapAngle360(roll * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 z = NormalizedOrZero(forward);
  if (z == Vec3(0)) return Identity();
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) <= kNormalizeEpsilon) {
    // Forward is parallel to up: pick any perpendicular right axis.
    x = glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z);
    x = glm::cross(z, glm::cross(x, z));
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);
  return glm::normalize(glm::quat_cast(basis));
}

Quat Slerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping one on a negative dot takes the shorter arc.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(glm::slerp(from, to, t));
}

float Angle(Quat a, Quat b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

float WrapAngle360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float delta = WrapAngle360(to - from);
  return delta > 180.0f ? delta - 360.0f : delta;
}

}  // namespace engine::math
