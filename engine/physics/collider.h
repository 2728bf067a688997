// Base of the colliders: a shape on a game object that takes part in trigger contacts, pushes dynamic bodies
// out of itself when solid, and answers physics queries. The shape follows the object's world transform
// (scale included) as it is at each physics step. See PhysicsWorld for the contact rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/physics/world_shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports contacts (OnTriggerEnter/Exit on both objects) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  /// The tag of the collider's object (trigger handlers ask "is this the player?").
  bool CompareTag(std::string_view tag) const;

  /// The rigid body this collider moves with: an enabled one on its object or its nearest ancestor that
  /// has one, or null.
  Rigidbody* attachedRigidbody() const;

  /// The shape in world space, from the transform as it is now.
  WorldShape worldShape() const { return ComputeWorldShape(); }
  Aabb bounds() const;

  /// The object's world pose and scale: all the shape depends on besides the collider's own values.
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

 protected:
  WorldShape ComputeWorldShape() const { return ShapeAt(CurrentPose()); }
  virtual WorldShape ShapeAt(const Pose& pose) const = 0;
  /// For the setters of the shape's own values: the physics works the shape out again at its next step
  /// (otherwise it keeps the shape while the object's pose stays the same).
  void ShapeChanged() { ++shapeVersion_; }
  /// A point of the object's local space in world space, from the object's world pose and scale (most
  /// colliders sit at the origin, which needs no turning).
  static Vec3 WorldPoint(Vec3 position, Quat rotation, Vec3 scale, Vec3 local) {
    return local == Vec3(0) ? position : position + rotation * (scale * local);
  }
  /// For setters: logs a value out of its limits under the physics tag.
  void ReportBadValue(const char* what, float value, const char* keptAs) const;

 private:
  friend class PhysicsWorld;

  // A collider is in the physics world exactly while it is enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;

  Pose CurrentPose() const;

  PhysicsWorld* physics_ = nullptr;  // set while registered
  uint32_t shapeVersion_ = 0;
  uint32_t slot_ = 0;
  // Creation order among all colliders; orders trigger pairs. Wraps only after 2^32 colliders.
  uint32_t serial_;
  // The physics world's record of which body this collider belongs to, with the hierarchy and the body
  // registration that answer was found for. A body added over the collider clears bodyKnown_.
  mutable uint64_t chainLineage_ = 0;
  mutable uint32_t bodyStamp_ = 0;
  mutable int32_t bodySlot_ = -1;
  mutable bool bodyKnown_ = false;
  bool reportedBadShape_ = false;
  bool isTrigger_ = false;
};

}  // namespace engine
