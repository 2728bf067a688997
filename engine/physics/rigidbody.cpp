/*
 * Keeps a body's settings and velocities, and the forces that add up until the next step. Enabling
 * registers the body with the PhysicsWorld; disabling or destroying it takes it out again, and a
 * non-null physics_ tells whether there is anything to undo. Calls that should set a resting body
 * moving end in WakeUp.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  WakeUp();
  world().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::ReportBadValue(const char* what, float value) const {
  Log::Error("physics: rigid body on '" + name() + "': " + what + " " + std::to_string(value) +
             " is out of range; the old value is kept");
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (physics_) physics_->BodyKindChanged(*this);
  if (kinematic) {
    velocity_ = angularVelocity_ = Vec3(0);
    // Without this, pushes queued while the body was dynamic would still be waiting when it turns
    // dynamic again.
    ClearPending();
  } else {
    WakeUp();
  }
}

void Rigidbody::SetMass(float mass) {
  // Written as a negation so that NaN, which fails every comparison, is rejected too. Zero must
  // stay out because AddForce divides by the mass.
  if (!(mass > 0) || !std::isfinite(mass)) return ReportBadValue("mass", mass);
  mass_ = mass;
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) return ReportBadValue("drag", drag);
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) return ReportBadValue("angular drag", drag);
  angularDrag_ = drag;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  WakeUp();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  angularVelocity_ = velocity;
  WakeUp();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!AcceptsForces()) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // Stored as a force, so both modes share one total: 3 m/s^2 on 2 kg adds 6 N. The mass at
      // the time of the call counts.
      pendingForce_ += force * mass_;
      break;
    case ForceMode::Impulse:
      pendingVelocity_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      pendingVelocity_ += force;
      break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!AcceptsForces()) return;
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularAccel_ += torque;
      break;
    case ForceMode::Impulse:
      pendingAngularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingAngularVelocity_ += torque;
      break;
  }
  WakeUp();
}

void Rigidbody::ClearPending() {
  pendingForce_ = pendingVelocity_ = Vec3(0);
  pendingTorque_ = pendingAngularImpulse_ = pendingAngularAccel_ = pendingAngularVelocity_ = Vec3(0);
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  // The rest timer starts over, so time spent at rest before the wake-up does not count towards
  // the next sleep.
  restingTime_ = 0;
}

}  // namespace engine
