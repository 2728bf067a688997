// A rigid body: makes its object and the colliders on it and below it one moving body. A dynamic body
// (not kinematic) is moved by the physics: gravity, forces, drag, bounces and friction on the ground plane,
// tumbling on its corners, push-out from solid colliders. A kinematic body is moved by game code and only
// makes its colliders eligible for trigger contacts.
//
// The object's transform stays the truth: each step starts from the object's current world pose, so
// teleports, re-parenting and tweens between steps are honoured. A body at rest on the ground for half a
// second sleeps until it is pushed, given a velocity, moved by game code or switched to dynamic again.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode : uint8_t {
  /// A force in newtons, applied over the next step (mass matters).
  Force,
  /// An acceleration in m/s^2 over the next step (mass does not matter).
  Acceleration,
  /// An instant change of momentum in N s (mass matters).
  Impulse,
  /// An instant change of velocity in m/s (mass does not matter).
  VelocityChange,
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  /// Becoming kinematic stops the body (its velocities read 0); becoming dynamic wakes it.
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }

  /// Kilograms. [Limit: > 0] Other values are logged and the old mass kept.
  float mass() const { return mass_; }
  void SetMass(float mass);
  /// Linear damping per second. [Limit: >= 0] Other values are logged and the old value kept.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// World metres per second.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(Vec3 velocity);
  /// World axis times radians per second.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 velocity);

  /// Applied at the next physics step. Ignored on a kinematic body or one that is not enabled and active.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  bool isSleeping() const { return sleeping_; }
  void WakeUp();

 private:
  friend class PhysicsWorld;
  friend class BodyIntegrator;

  void OnEnable() override;
  void OnDisable() override;
  bool AcceptsForces() const { return !isKinematic_ && isActiveAndEnabled(); }
  void ClearPending();
  void ReportBadValue(const char* what, float value) const;

  PhysicsWorld* physics_ = nullptr;  // set while registered
  uint32_t slot_ = 0;

  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
  // Accumulated until the next step. The angular ones stay apart because the inertia is known only then.
  Vec3 pendingForce_{0};            // N
  Vec3 pendingVelocity_{0};         // m/s
  Vec3 pendingTorque_{0};           // N m
  Vec3 pendingAngularImpulse_{0};   // N m s
  Vec3 pendingAngularAccel_{0};     // rad/s^2
  Vec3 pendingAngularVelocity_{0};  // rad/s
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;

  bool sleeping_ = false;
  float restingTime_ = 0;
  // The pose the physics last wrote: a sleeping body whose object is found elsewhere wakes up.
  Vec3 writtenPosition_{0};
  Quat writtenRotation_{1, 0, 0, 0};
};

}  // namespace engine
