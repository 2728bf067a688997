/*
 * Connects a collider to the physics world: enabling registers it, and disabling or destroying it
 * takes it out if physics_ shows that it is still registered.
 */
#include "engine/physics/collider.h"

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_geometry.h"

namespace engine {
namespace {

// Incremented before use, so serials start at 1. The counter is not atomic, so colliders must not
// be created on several threads at once.
uint32_t g_colliderSerial = 0;

}  // namespace

Collider::Collider() : serial_(++g_colliderSerial) {}

Collider::~Collider() {
  if (physics_) physics_->RemoveCollider(*this);
}

bool Collider::CompareTag(std::string_view tag) const {
  return gameObject().CompareTag(tag);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A registered collider gets the physics world's answer; otherwise the search climbs from its
  // own object, passing over inactive bodies.
  if (physics_) return physics_->AttachedBody(*this);
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>()) {
      if (body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

Collider::Pose Collider::CurrentPose() const {
  const Transform& t = transform();
  return Pose{t.position(), t.rotation(), t.lossyScale()};
}

Aabb Collider::bounds() const {
  return shapes::BoundsOf(ComputeWorldShape());
}

void Collider::ReportBadValue(const char* what, float value, const char* keptAs) const {
  Log::Error("physics: collider on '" + name() + "': " + what + " " + std::to_string(value) +
             " is out of range; " + keptAs);
}

void Collider::OnEnable() {
  world().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

}  // namespace engine
