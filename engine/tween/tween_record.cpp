/*
 * Moves values between a tween's record and the property it drives, with one switch case per kind.
 * CaptureStart must run before WriteProgress: it fills in the start and, for rotations and Euler
 * angles, also prepares the end or the turn data that later writes rely on. WriteProgress then
 * computes each value from the stored start and end, not from the last written value, so errors do
 * not build up from frame to frame. Sequences have no property and pass through both untouched.
 */
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/tween_shapes.h"

namespace engine::tween_record {
namespace {

// Interpolation that lands on the ends exactly and lets Back and Elastic overshoot.
template <class V>
V Mix(V from, V to, float eased) {
  // Exact comparisons: with floats, from + (to - from) * 1 can miss the end by a rounding error.
  if (eased == 0.0f) return from;
  if (eased == 1.0f) return to;
  return from + (to - from) * eased;
}

// Spherical interpolation with the angle worked out once, at the start (SettleTurn): shape holds the angle
// a between the two rotations, 1 / sin(a) (0 to blend linearly when they are nearly equal), cos(a), sin(a).
Quat Turn(const TweenRecord& record, Quat from, Quat to, float eased) {
  if (eased == 0.0f) return from;
  if (eased == 1.0f) return to;
  // A sum of two unit quaternions is generally shorter than 1, so the straight blend is normalized
  // again.
  if (record.shape.y == 0.0f) return glm::normalize(from + (to - from) * eased);
  // sin((1 - e)a) from sin(ea) and cos(ea): one sine-cosine pair per update instead of two sines.
  float turned = eased * record.shape.x;
  // For a quarter-circle angle a and eased = 0.5, sinTurned and cosTurned are both about 0.707.
  // With cos(a) = 0 and sin(a) = 1, sinRest is 0.707 too, so both ends weigh the same.
  float sinTurned = std::sin(turned);
  float cosTurned = std::cos(turned);
  float sinRest = record.shape.w * cosTurned - record.shape.z * sinTurned;
  return (from * sinRest + to * sinTurned) * record.shape.y;
}

// The Quat constructor takes w first, while the Vec4 form keeps it last; AsVec4 is the matching
// inverse.
Quat AsQuat(Vec4 v) {
  return {v.w, v.x, v.y, v.z};
}
Vec4 AsVec4(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
Vec3 Xyz(Vec4 v) {
  return {v.x, v.y, v.z};
}

// Below this angle (radians) between the rotations a straight blend is as good as a spherical one.
constexpr float kLinearTurnAngle = 1e-3f;

void SettleTurn(TweenRecord& record) {
  Quat from = AsQuat(record.from);
  Quat to = AsQuat(record.to);
  float cosine = glm::dot(from, to);
  if (cosine < 0) {
    // The same rotation with the opposite sign lies the short way round.
    to = -to;
    cosine = -cosine;
    // Stored back because Turn reads the end from the record; with the old sign it would not match
    // the angle kept in shape.
    record.to = AsVec4(to);
  }
  // Rounding can push the dot product of equal rotations just above 1, where acos would return
  // NaN.
  float angle = std::acos(std::min(cosine, 1.0f));
  record.shape =
      Vec4(angle, angle < kLinearTurnAngle ? 0.0f : 1.0f / std::sin(angle), cosine, std::sin(angle));
}

// Rounds only what is written. The stored start and end keep their fractions, so the motion itself
// stays exact.
Vec3 Snapped(const TweenRecord& record, Vec3 value) {
  return record.snapping ? glm::round(value) : value;
}
float Snapped(const TweenRecord& record, float value) {
  return record.snapping ? std::round(value) : value;
}

// Beyond360 takes the request literally, so 0 to 720 makes two turns. Otherwise the end is the
// start plus a difference, and it may leave the usual range: a start of 350 with a difference of
// 20 ends at 370, which keeps the blend from running backwards.
Vec3 EndAngles(Vec3 start, Vec3 requested, RotateMode mode) {
  if (mode == RotateMode::Beyond360) return requested;
  return {start.x + math::DeltaAngle(start.x, requested.x), start.y + math::DeltaAngle(start.y, requested.y),
          start.z + math::DeltaAngle(start.z, requested.z)};
}

// The mode travels as a float in shape.w, so it is compared with a midpoint.
RotateMode ModeOf(const TweenRecord& record) {
  return record.shape.w > 0.5f ? RotateMode::Beyond360 : RotateMode::Fastest;
}

}  // namespace

void CaptureStart(TweenRecord& record) {
  Transform* t = record.transform;
  switch (record.kind) {
    case TweenKind::Position:
      record.from = Vec4(t->position(), 0);
      break;
    case TweenKind::LocalPosition:
    case TweenKind::LocalJump:
      record.from = Vec4(t->localPosition(), 0);
      break;
    case TweenKind::PositionAxis:
      record.from.x = t->position()[record.axis];
      break;
    case TweenKind::LocalPositionAxis:
      record.from.x = t->localPosition()[record.axis];
      break;
    case TweenKind::Rotation:
      record.from = AsVec4(t->rotation());
      // Needs the start written just above, and may flip the sign of the stored end.
      SettleTurn(record);
      break;
    case TweenKind::LocalRotation:
      record.from = AsVec4(t->localRotation());
      SettleTurn(record);
      break;
    case TweenKind::Euler:
    case TweenKind::LocalEuler: {
      Vec3 start = record.kind == TweenKind::Euler ? t->eulerAngles() : t->localEulerAngles();
      record.from = Vec4(start, 0);
      // The requested angles stay in shape and only the end is derived, so capturing again from
      // another start still works from the original request.
      record.to = Vec4(EndAngles(start, Xyz(record.shape), ModeOf(record)), 0);
      break;
    }
    case TweenKind::LocalScale:
    case TweenKind::PunchLocalScale:
      record.from = Vec4(t->localScale(), 0);
      break;
    case TweenKind::LocalScaleAxis:
      record.from.x = t->localScale()[record.axis];
      break;
    case TweenKind::Value:
      // Without an accessor the start is zero, and WriteProgress skips the write.
      record.from = record.access ? record.access->Get() : Vec4(0);
      break;
    case TweenKind::Sequence:
      break;
  }
}

// Eased values below 0 or above 1 are expected from overshooting curves and must not be clamped
// here.
void WriteProgress(TweenRecord& record, float eased) {
  Transform* t = record.transform;
  switch (record.kind) {
    case TweenKind::Position:
      t->SetPosition(Snapped(record, Mix(Xyz(record.from), Xyz(record.to), eased)));
      break;
    case TweenKind::LocalPosition:
      t->SetLocalPosition(Snapped(record, Mix(Xyz(record.from), Xyz(record.to), eased)));
      break;
    case TweenKind::PositionAxis: {
      // Only the one axis is ours: the others are read back, so other writers keep them.
      Vec3 position = t->position();
      position[record.axis] = Snapped(record, Mix(record.from.x, record.to.x, eased));
      t->SetPosition(position);
      break;
    }
    case TweenKind::LocalPositionAxis: {
      Vec3 position = t->localPosition();
      position[record.axis] = Snapped(record, Mix(record.from.x, record.to.x, eased));
      t->SetLocalPosition(position);
      break;
    }
    case TweenKind::Rotation:
      t->SetRotation(Turn(record, AsQuat(record.from), AsQuat(record.to), eased));
      break;
    case TweenKind::LocalRotation:
      t->SetLocalRotation(Turn(record, AsQuat(record.from), AsQuat(record.to), eased));
      break;
    case TweenKind::Euler:
      // Blends each angle separately instead of through quaternions, which is what lets a turn
      // exceed 360 degrees.
      t->SetEulerAngles(Mix(Xyz(record.from), Xyz(record.to), eased));
      break;
    case TweenKind::LocalEuler:
      t->SetLocalEulerAngles(Mix(Xyz(record.from), Xyz(record.to), eased));
      break;
    case TweenKind::LocalScale:
      t->SetLocalScale(Mix(Xyz(record.from), Xyz(record.to), eased));
      break;
    case TweenKind::LocalScaleAxis: {
      // The other two axes are read afresh, so separate tweens can drive x, y and z at once.
      Vec3 scale = t->localScale();
      scale[record.axis] = Mix(record.from.x, record.to.x, eased);
      t->SetLocalScale(scale);
      break;
    }
    case TweenKind::PunchLocalScale: {
      float offset = tween_shapes::PunchOffset(eased, static_cast<int>(record.shape.x), record.shape.y);
      // Here the end field is a punch vector, not a final scale: an offset of 0 gives back the
      // captured scale.
      t->SetLocalScale(Xyz(record.from) + Xyz(record.to) * offset);
      break;
    }
    case TweenKind::LocalJump: {
      Vec3 position = Mix(Xyz(record.from), Xyz(record.to), eased);
      // The hop is added on top of the straight path and before snapping, so the rounded position
      // includes the height.
      position.y += record.shape.x * tween_shapes::JumpHeight(eased, static_cast<int>(record.shape.y));
      t->SetLocalPosition(Snapped(record, position));
      break;
    }
    case TweenKind::Value:
      if (record.access) record.access->Set(Mix(record.from, record.to, eased));
      break;
    case TweenKind::Sequence:
      break;
  }
}

}  // namespace engine::tween_record
