/*
 * Turns each request into a filled-in record of the current world's TweenSystem and hands back a
 * handle made of the system and the record's id. Transform requests go through one shared Start,
 * getter and setter pairs through StartValue, and a sequence begins as a record with an empty step
 * list. Only the destination is stored here: start values are captured when the tween first plays,
 * so a tween that waits or sits in a sequence sets off from wherever the property is by then.
 */
#include "engine/tween/tweens.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_shapes.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_access.h"

namespace engine {
namespace {

// What a transform tween needs beyond its target and duration. Callers fill it by position, so the
// order of the fields matters.
struct TransformTween {
  TweenKind kind;
  Vec4 to{0};
  // Extra numbers whose meaning depends on the kind: power and count for a jump, swings and
  // elasticity for a punch, end angles and mode for an Euler rotation.
  Vec4 shape{0};
  uint8_t axis = 0;
  bool snapping = false;
};

// Create has already listed the record as Playing, so all fields are set here before the next pass
// can step it.
Tween Start(Transform& transform, float duration, const TransformTween& request) {
  TweenSystem& system = Tweens::System();
  TweenRecord& record = system.Create(request.kind, duration);
  record.transform = &transform;
  record.subject = TokenHandle(transform.lifeToken());
  // Serves as an address to compare with in Complete and Kill by target.
  record.target = &transform;
  record.to = request.to;
  record.shape = request.shape;
  record.axis = request.axis;
  record.snapping = request.snapping;
  return {system, TweenSystem::IdOf(record)};
}

// Fixes the stored order as x, y, z, w, whatever order the quaternion's constructor takes.
Vec4 QuatToVec4(Quat q) {
  return {q.x, q.y, q.z, q.w};
}

// The mode travels as a float because it shares a Vec4 with the three end angles.
float RotateModeCode(RotateMode mode) {
  return mode == RotateMode::Beyond360 ? 1.0f : 0.0f;
}

// Stores the end as a Vec4 whatever T is, while the typed getter and setter live behind
// record.access. No target is set, as the two functions name no object.
template <class T>
Tween StartValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  TweenSystem& system = Tweens::System();
  TweenRecord& record = system.Create(TweenKind::Value, duration);
  record.access = std::make_unique<ValueAccessOf<T>>(std::move(getter), std::move(setter));
  record.to = ToVec4(end);
  return {system, TweenSystem::IdOf(record)};
}

}  // namespace

// Looked up on each call, so a new tween belongs to whichever world is current at that moment.
TweenSystem& Tweens::System() {
  return World::Current().System<TweenSystem>();
}

Tween Tweens::Move(Transform& transform, Vec3 end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::Position, Vec4(end, 0), {}, 0, snapping});
}
// Vec4(end) puts the value in all four components, so the one picked by the axis index (0 for x, 1
// for y, 2 for z) holds it.
Tween Tweens::MoveX(Transform& transform, float end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::PositionAxis, Vec4(end), {}, 0, snapping});
}
Tween Tweens::MoveY(Transform& transform, float end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::PositionAxis, Vec4(end), {}, 1, snapping});
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::PositionAxis, Vec4(end), {}, 2, snapping});
}
Tween Tweens::LocalMove(Transform& transform, Vec3 end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::LocalPosition, Vec4(end, 0), {}, 0, snapping});
}
Tween Tweens::LocalMoveX(Transform& transform, float end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::LocalPositionAxis, Vec4(end), {}, 0, snapping});
}
Tween Tweens::LocalMoveY(Transform& transform, float end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::LocalPositionAxis, Vec4(end), {}, 1, snapping});
}
Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration, bool snapping) {
  return Start(transform, duration, {TweenKind::LocalPositionAxis, Vec4(end), {}, 2, snapping});
}

Tween Tweens::LocalJump(Transform& transform, Vec3 end, float jumpPower, int numJumps, float duration,
                        bool snapping) {
  // The count is raised to 1 before it goes into the shape, because JumpHeight requires at least
  // one arc. With 2 jumps the arcs peak at progress 0.25 and 0.75.
  if (numJumps < 1) {
    Log::Warning("tween: a jump needs at least one jump (got " + std::to_string(numJumps) + "); making one");
    numJumps = 1;
  }
  Vec4 shape(jumpPower, static_cast<float>(numJumps), 0, 0);
  return Start(transform, duration, {TweenKind::LocalJump, Vec4(end, 0), shape, 0, snapping});
}

Tween Tweens::Rotate(Transform& transform, Quat end, float duration) {
  // Normalized because only a unit quaternion is a pure rotation.
  return Start(transform, duration, {TweenKind::Rotation, QuatToVec4(glm::normalize(end))});
}
Tween Tweens::Rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
  // The end angles go into shape with the mode as its fourth component, and `to` stays zero,
  // unlike in the quaternion overload.
  return Start(transform, duration, {TweenKind::Euler, {}, Vec4(endEuler, RotateModeCode(mode))});
}
Tween Tweens::LocalRotate(Transform& transform, Quat end, float duration) {
  return Start(transform, duration, {TweenKind::LocalRotation, QuatToVec4(glm::normalize(end))});
}
Tween Tweens::LocalRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
  return Start(transform, duration, {TweenKind::LocalEuler, {}, Vec4(endEuler, RotateModeCode(mode))});
}

Tween Tweens::Scale(Transform& transform, Vec3 end, float duration) {
  return Start(transform, duration, {TweenKind::LocalScale, Vec4(end, 0)});
}
Tween Tweens::Scale(Transform& transform, float end, float duration) {
  return Scale(transform, Vec3(end), duration);
}
Tween Tweens::ScaleX(Transform& transform, float end, float duration) {
  return Start(transform, duration, {TweenKind::LocalScaleAxis, Vec4(end), {}, 0});
}
Tween Tweens::ScaleY(Transform& transform, float end, float duration) {
  return Start(transform, duration, {TweenKind::LocalScaleAxis, Vec4(end), {}, 1});
}
Tween Tweens::ScaleZ(Transform& transform, float end, float duration) {
  return Start(transform, duration, {TweenKind::LocalScaleAxis, Vec4(end), {}, 2});
}

Tween Tweens::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  // The negated test also catches NaN, which ends up as 0. PunchOffset stays within its stated
  // bounds only for 0..1.
  if (!(elasticity >= 0 && elasticity <= 1)) {
    Log::Warning("tween: punch elasticity " + std::to_string(elasticity) + " is outside 0..1; clamped");
    elasticity = elasticity > 1 ? 1.0f : 0.0f;
  }
  // The swing count is fixed here from the duration: 0.5 seconds at vibrato 10 gives 5 swings,
  // while 0.1 seconds would give 1 and is raised to 2.
  Vec4 shape(static_cast<float>(tween_shapes::PunchSwings(duration, vibrato)), elasticity, 0, 0);
  return Start(transform, duration, {TweenKind::PunchLocalScale, Vec4(punch, 0), shape});
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
  return StartValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
  return StartValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
  return StartValue(std::move(getter), std::move(setter), end, duration);
}

TweenSequence Tweens::Sequence() {
  TweenSystem& system = System();
  // The duration is 0 because a sequence's length is summed from its steps when it starts.
  TweenRecord& record = system.Create(TweenKind::Sequence, 0);
  // The system tells sequences apart by this pointer, not by kind, so it must be set before
  // anything is appended.
  record.sequence = std::make_unique<SequenceData>();
  return {system, TweenSystem::IdOf(record)};
}

int Tweens::CompleteTarget(const void* target) {
  return System().Complete(target);
}
int Tweens::KillTarget(const void* target) {
  return System().Kill(target);
}

}  // namespace engine
