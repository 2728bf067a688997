/*
 * Advances a body by one step: velocities take up pending changes, gravity and drag first, and the
 * new velocities then move the centre of mass and the rotation. BuildMassFrame leaves the collider
 * shapes in localShapes_, in the body's frame, and CollectGroundPoints later places them at the
 * moved pose for SolveGround, so the three must run in that order. Both member vectors are scratch
 * storage, so an integrator can work on one body at a time.
 */
#include "engine/physics/body_integrator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_geometry.h"

namespace engine {
namespace {

// Every impulse also changes the speed at the other points, so a box on several corners needs
// repeated passes to settle on a shared answer.
constexpr int kSolverIterations = 10;
// Points this far above the ground already count as touching, so resting bodies do not flicker.
constexpr float kContactSlop = 0.005f;
// Slower impacts do not bounce: resting contacts stay still.
constexpr float kBounceSpeed = 0.5f;
// Turning slows down while on the ground (rolling resistance), per second.
constexpr float kRollingDamping = 3.0f;
// A body has to stay on the ground and below both speeds for kSleepDelay seconds without a break
// before it sleeps.
constexpr float kSleepSpeed = 0.08f;
constexpr float kSleepTurnSpeed = 0.1f;
constexpr float kSleepDelay = 0.5f;
constexpr float kWakeDistance = 1e-4f;
// Compared with 1 - |dot| of two unit quaternions, which is about angle² / 8 for small turns, so
// this is roughly 0.0009 radians.
constexpr float kWakeTurn = 1e-7f;
// Bounds of a body without solid colliders, and the least half size used for inertia.
constexpr float kDefaultHalfSize = 0.25f;
constexpr float kMinHalfSize = 0.05f;

// The absolute value of the dot product is taken because q and -q are the same rotation.
bool MovedSince(Vec3 position, Quat rotation, Vec3 written, Quat writtenRotation) {
  return glm::length(position - written) > kWakeDistance ||
         1.0f - std::abs(glm::dot(rotation, writtenRotation)) > kWakeTurn;
}

// First-order step of dq/dt = 0.5 * w * q, with w in world space and therefore on the left. The
// sum is slightly longer than a unit quaternion, hence the normalisation.
Quat Integrate(Quat rotation, Vec3 angularVelocity, float dt) {
  Quat spin(0, angularVelocity.x, angularVelocity.y, angularVelocity.z);
  return glm::normalize(rotation + (spin * rotation) * (0.5f * dt));
}

}  // namespace

// The body's mass must be above 0, since it is divided by here and in SolveGround.
void BodyIntegrator::Step(Rigidbody& body, std::span<const WorldShape> solids,
                          const PhysicsSettings& settings, float dt) {
  Transform& transform = body.transform();
  Vec3 position = transform.position();
  Quat rotation = transform.rotation();
  if (body.sleeping_) {
    // A sleeping body is left alone unless its transform differs from the pose this class wrote
    // last, which means something else moved it.
    if (!MovedSince(position, rotation, body.writtenPosition_, body.writtenRotation_)) return;
    body.WakeUp();
  }

  MassFrame frame = BuildMassFrame(solids, position, rotation, body.mass_);
  float inverseMass = 1.0f / body.mass_;
  // The inertia is diagonal only in the body's frame, so the vector is turned into that frame,
  // scaled per axis and turned back.
  auto toWorldInertia = [&frame, &rotation](Vec3 v) {
    return rotation * (frame.inverseInertia * (glm::inverse(rotation) * v));
  };

  Vec3 gravity = body.useGravity_ ? settings.gravity : Vec3(0);
  // Pending velocity counts in full, while force is scaled by time and inverse mass, and gravity
  // by time alone, so that falling does not depend on mass.
  body.velocity_ += body.pendingVelocity_ + (body.pendingForce_ * inverseMass + gravity) * dt;
  body.angularVelocity_ += body.pendingAngularVelocity_ + body.pendingAngularAccel_ * dt +
                           toWorldInertia(body.pendingAngularImpulse_ + body.pendingTorque_ * dt);
  body.ClearPending();
  // A drag of 2 with a dt of 0.02 keeps 0.96 of the speed. The clamp makes a very large drag stop
  // the body instead of reversing it.
  body.velocity_ *= std::max(0.0f, 1.0f - body.drag_ * dt);
  body.angularVelocity_ *= std::max(0.0f, 1.0f - body.angularDrag_ * dt);

  // The body turns about its centre of mass, so that point is moved, and the origin is worked out
  // from it again once the rotation is final.
  Vec3 center = position + rotation * frame.centerOfMass;
  center += body.velocity_ * dt;
  rotation = Integrate(rotation, body.angularVelocity_, dt);

  bool grounded = settings.groundEnabled && SolveGround(body, frame, center, rotation, settings, dt);
  if (grounded) body.angularVelocity_ *= std::max(0.0f, 1.0f - kRollingDamping * dt);

  transform.SetPositionAndRotation(center - rotation * frame.centerOfMass, rotation);
  // Read back from the transform, so that rounding in the write is not taken for an outside move
  // at the next step.
  body.writtenPosition_ = transform.position();
  body.writtenRotation_ = transform.rotation();
  UpdateSleep(body, grounded, dt);
}

BodyIntegrator::MassFrame BodyIntegrator::BuildMassFrame(std::span<const WorldShape> solids, Vec3 position,
                                                         Quat rotation, float mass) {
  localShapes_.clear();
  for (const WorldShape& shape : solids)
    localShapes_.push_back(shapes::ToFrame(shape, position, rotation));

  MassFrame frame;
  Vec3 half(kDefaultHalfSize);
  if (!localShapes_.empty()) {
    Aabb bounds = shapes::BoundsOf(localShapes_.front());
    for (const WorldShape& shape : localShapes_) {
      Aabb box = shapes::BoundsOf(shape);
      bounds.min = glm::min(bounds.min, box.min);
      bounds.max = glm::max(bounds.max, box.max);
    }
    frame.centerOfMass = 0.5f * (bounds.min + bounds.max);
    // The lower bound keeps the inertia of flat or tiny shapes above zero, so that its inverse
    // stays finite.
    half = glm::max(0.5f * (bounds.max - bounds.min), Vec3(kMinHalfSize));
  } else {
    // No solid collider: the origin stands on the ground like a point.
    WorldShape point;
    localShapes_.push_back(point);
  }

  Vec3 inertia;
  if (localShapes_.size() == 1 && localShapes_.front().type == ShapeType::Sphere) {
    float r = std::max(localShapes_.front().radius, kMinHalfSize);
    inertia = Vec3(0.4f * mass * r * r);
  } else {
    Vec3 h2 = half * half;
    // Solid box formula in half extents: a mass of 3 with half sizes (1, 2, 3) gives (13, 10, 5).
    inertia = (mass / 3.0f) * Vec3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y);
  }
  frame.inverseInertia = 1.0f / inertia;
  return frame;
}

void BodyIntegrator::CollectGroundPoints(Vec3 bodyPosition, Quat rotation, Vec3 center, float groundHeight) {
  points_.clear();
  auto add = [&](Vec3 point) {
    float depth = groundHeight - point.y;
    // Depth is positive below the ground: a point 0.003 above it has depth -0.003 and is still
    // kept.
    if (depth > -kContactSlop) points_.push_back(GroundPoint{point - center, depth, 0, 0});
  };
  Vec3 down(0, -1, 0);
  for (const WorldShape& local : localShapes_) {
    WorldShape shape = shapes::FromFrame(local, bodyPosition, rotation);
    if (shape.type == ShapeType::Box) {
      for (int corner = 0; corner < 8; ++corner) {
        // Each of the low three bits of the corner number picks the sign of one axis: corner 5 is
        // (+, -, +).
        Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        add(shape.center + shape.rotation * (sign * shape.halfExtents));
      }
    } else {
      // The lowest point of a round end is straight below its centre, whatever the rotation.
      add(shape.center - shape.halfSegment + down * shape.radius);
      if (shape.type == ShapeType::Capsule) add(shape.center + shape.halfSegment + down * shape.radius);
    }
  }
}

// Corrects the body's velocities in place and raises `center` out of the ground. Returns false,
// with nothing changed, when no point touches.
bool BodyIntegrator::SolveGround(Rigidbody& body, const MassFrame& frame, Vec3& center, Quat rotation,
                                 const PhysicsSettings& settings, float dt) {
  CollectGroundPoints(center - rotation * frame.centerOfMass, rotation, center, settings.groundHeight);
  if (points_.empty()) return false;

  const Vec3 up = math::kUp;
  float inverseMass = 1.0f / body.mass_;
  auto toWorldInertia = [&frame, rotation](Vec3 v) {
    return rotation * (frame.inverseInertia * (glm::inverse(rotation) * v));
  };
  // The impulse needed per unit of speed change at the offset along the direction. A point
  // straight below the centre of mass meets the full mass when pushed up; one off to the side
  // meets less, because the body also turns.
  auto effectiveMass = [&](Vec3 offset, Vec3 direction) {
    Vec3 turn = glm::cross(toWorldInertia(glm::cross(offset, direction)), offset);
    return 1.0f / (inverseMass + glm::dot(direction, turn));
  };
  auto pointVelocity = [&body](Vec3 offset) {
    return body.velocity_ + glm::cross(body.angularVelocity_, offset);
  };
  auto apply = [&](Vec3 impulse, Vec3 offset) {
    body.velocity_ += impulse * inverseMass;
    body.angularVelocity_ += toWorldInertia(glm::cross(offset, impulse));
  };

  for (GroundPoint& point : points_) {
    point.normalMass = effectiveMass(point.offset, up);
    // Measured before any impulse is applied, so the bounce follows the impact speed: an approach
    // of -2 with a bounciness of 0.5 aims for +1.
    float approach = pointVelocity(point.offset).y;
    if (point.depth < 0) {
      // Still above the ground: it may come down by the gap in the next step, and no further.
      point.targetSpeed = point.depth / dt;
    } else {
      point.targetSpeed = approach < -kBounceSpeed ? -settings.bounciness * approach : 0.0f;
    }
  }

  // Sequential impulses with accumulated clamping: the ground only pushes, friction stays within its cone.
  for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
    for (GroundPoint& point : points_) {
      float speed = pointVelocity(point.offset).y;
      // The sum is clamped, not the single change, so a later pass can take back excess push: from
      // a sum of 5, a change of -2 leaves 3, while -8 leaves 0 and applies only -5.
      float total = std::max(point.normalImpulse + (point.targetSpeed - speed) * point.normalMass, 0.0f);
      float change = total - point.normalImpulse;
      point.normalImpulse = total;
      apply(up * change, point.offset);

      // Read again because the normal impulse has just changed the velocity at this point.
      Vec3 velocity = pointVelocity(point.offset);
      Vec3 sliding = velocity - up * velocity.y;
      float slideSpeed = glm::length(sliding);
      if (slideSpeed < 1e-6f) continue;
      Vec3 direction = sliding / slideSpeed;
      // The accumulated friction plus whatever would stop the remaining sliding outright; the
      // limit below then cuts it back.
      Vec3 friction =
          point.frictionImpulse - direction * (slideSpeed * effectiveMass(point.offset, direction));
      float limit = settings.friction * point.normalImpulse;
      float length = glm::length(friction);
      // With friction 0.5 and a normal impulse of 10 the limit is 5, so a length of 8 is scaled by
      // 0.625. A zero length never exceeds the limit, so it is never divided by.
      if (length > limit) friction *= limit / length;
      apply(friction - point.frictionImpulse, point.offset);
      point.frictionImpulse = friction;
    }
  }

  // Starting from 0 means that points within the slop above the ground never pull the body down.
  float deepest = 0;
  for (const GroundPoint& point : points_)
    deepest = std::max(deepest, point.depth);
  center.y += deepest;
  return true;
}

void BodyIntegrator::UpdateSleep(Rigidbody& body, bool grounded, float dt) {
  bool still =
      glm::length(body.velocity_) < kSleepSpeed && glm::length(body.angularVelocity_) < kSleepTurnSpeed;
  if (!grounded || !still) {
    body.restingTime_ = 0;
    return;
  }
  body.restingTime_ += dt;
  // With a dt of 0.02 this takes about 25 quiet steps in a row.
  if (body.restingTime_ >= kSleepDelay) {
    body.sleeping_ = true;
    body.velocity_ = body.angularVelocity_ = Vec3(0);
  }
}

}  // namespace engine
