// The physics of a world: colliders and their trigger contacts, rigid bodies that fall, tumble and rest on a
// ground plane, and overlap and ray queries. Made on first use: world.System<PhysicsWorld>().
//
// Usage:
//   GameObject& bullet = world.CreateObject("Bullet");
//   bullet.SetLayer(kBulletLayer);
//   // Moving things that should meet triggers carry a rigid body: kinematic when their own code moves them.
//   bullet.AddComponent<Rigidbody>().SetIsKinematic(true);
//   auto& sphere = bullet.AddComponent<SphereCollider>();
//   sphere.SetRadius(0.2f);
//   sphere.SetIsTrigger(true);
//   // Components on both objects now get OnTriggerEnter(Collider& other) and OnTriggerExit(Collider& other)
//   // in the physics step.
//   PhysicsWorld& physics = world.System<PhysicsWorld>();
//   physics.SetLayersCollide(kBulletLayer, kBulletLayer, false);  // bullets pass through one another
//   for (Collider* near : physics.OverlapSphere(position, 3.0f, LayerBit(kEnemyLayer))) { ... }
//   for (Collider* inside : physics.Touching(sphere)) { ... }  // what it already touches: no enter comes
//
// Each fixed step (after every FixedUpdate of the step):
//   1. every collider reads its object's world transform as it is now (agents, tweens and re-parenting
//      between steps are seen);
//   2. dynamic bodies move: forces, gravity, drag, then contacts with the ground plane (bounce, friction);
//   3. the colliders without a body stay in a grid over the ground plane, where only those that moved,
//      appeared or left are updated; the bodies go into another, rebuilt every step, by the box around all
//      their colliders. Each collider with a body asks the first grid for its neighbours, and each body
//      asks the second for the bodies near it, so no pair is tested blindly (nor two colliders of one
//      body): trigger pairs are tested for overlap, and solid colliders of dynamic bodies are pushed out
//      of solid static and kinematic ones, in the order PushOrder defines;
//   4. the contacts are compared with the last step's: exits are sent first, then enters, each in pair
//      order (pairs ordered by the creation order of their colliders). For each pair the object of the
//      older collider is called first, then the other, each with the other collider as argument.
//
// Contact rules:
//   - A pair is tested only when at least one side is a trigger AND at least one side has a rigid body,
//     kinematic or not (on its object or an ancestor). Two colliders without a body never meet, whatever
//     they overlap: static scenery costs nothing. Colliders of the same body never meet each other.
//   - The layers of the two objects must collide in the collision matrix (all pairs do by default).
//   - Trigger calls go to every component of each collider's own object, enabled or not (see
//     GameObject::SendTriggerEnter); a component that must ignore them while disabled checks itself.
//   - DISABLING A COLLIDER OR DEACTIVATING ITS OBJECT (or a parent) REMOVES ITS CONTACTS WITHOUT ANY EXIT
//     CALL, on either side. If it is enabled or activated again while still overlapping, both sides get an
//     enter again at the next step (also when it was off for less than a step). Game code relies on this:
//     a melee fighter stops attacking only on an exit, so a target that is deactivated while touched
//     leaves the fighter attacking; a detector or fighter that meets a pooled object re-activated in place
//     hears a fresh enter. Destroying a collider or its object (at the end of the frame) counts as
//     disabling it.
//   - A pair that stops qualifying while both colliders stay enabled (a layer or trigger flag changed,
//     the rigid body removed) ends with an exit at the next step.
//   - Callbacks may add, enable, disable or destroy colliders and objects: a pending call whose collider
//     has left the physics is dropped, and new colliders take part from the next step on.
//
// Limitations: dynamic bodies collide with the ground plane and with solid colliders that are static or
// kinematic (pushed out, no spin); dynamic bodies pass through each other, and a push-out comes after the
// step's trigger tests. The ground is a plane, not a collider. Fast small bodies can pass through thin
// static colliders (no swept tests). Queries test every collider (linear in their number) against the
// transforms as they are at the call. Pair order relies on collider creation serials, which wrap after
// 2^32 colliders made in one process.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/physics/body_integrator.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/column_grid.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/push_order.h"
#include "engine/physics/spatial_grid.h"
#include "engine/physics/trigger_contact_set.h"
#include "engine/physics/world_shape.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;
class World;

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Settings. Values out of their limits are logged and the old value kept.
  const PhysicsSettings& settings() const { return settings_; }
  void SetGravity(Vec3 gravity);
  void SetGroundHeight(float height);
  void SetGroundEnabled(bool enabled);
  /// [Limit: 0..31]
  void SetGroundLayer(int layer);
  /// [Limit: 0..1]
  void SetBounciness(float bounciness);
  /// [Limit: >= 0]
  void SetFriction(float friction);
  /// Side of a broadphase grid column in metres: about twice the size of a typical moving collider.
  /// [Limit: > 0]
  float cellSize() const { return staticGrid_.cellSize(); }
  void SetCellSize(float size);
  void SetLayersCollide(int a, int b, bool collide) { matrix_.SetCollides(a, b, collide); }
  bool LayersCollide(int a, int b) const { return matrix_.Collides(a, b); }

  // Queries, on enabled colliders of active objects, with the transforms as they are now.

  /// Colliders that touch the sphere, on layers in `layerMask`, in creation order. The pointers are good
  /// until the colliders are destroyed (at the end of a frame at the earliest). [Limit: radius >= 0]
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true) const;
  /// The nearest collider (or the ground plane, on its layer, seen from above) that the ray enters within
  /// `maxDistance`. Colliders the ray starts inside are not hit. A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;

  /// True when `a` and `b` would be in a trigger contact if a step ran now: both enabled on active objects,
  /// a pair that qualifies (see the contact rules) and shapes that overlap. Contacts are sent only on
  /// entering; this answers for pairs that already touch when a script starts to care.
  bool Touching(const Collider& a, const Collider& b) const;
  /// Every collider that `collider` would be in a trigger contact with now, in creation order.
  std::vector<Collider*> Touching(const Collider& collider) const;

  size_t colliderCount() const { return colliderCount_; }
  size_t bodyCount() const { return bodyCount_; }
  /// Trigger contacts held since the last step (some may belong to colliders removed since).
  size_t contactCount() const { return contacts_.size(); }

  void FixedStep() override;

 private:
  friend class Collider;
  friend class Rigidbody;

  struct ColliderSlot {
    Collider* collider = nullptr;
    uint32_t stamp = 0;
  };
  // One collider as the current step sees it.
  struct StepCollider {
    uint32_t serial;
    uint32_t slot;
    uint32_t stamp;
    int32_t body;  // body slot or -1
    int32_t layer;
    bool trigger;
    bool dynamic;  // has a body that is not kinematic
  };
  // A collider of a dynamic body, by its index in the step.
  struct BodyCollider {
    int32_t body;
    uint32_t index;
  };
  // A collider's shape as last worked out, with what it was worked out from.
  struct CachedShape {
    Collider::Pose pose;
    uint32_t stamp = 0;  // the registration it belongs to; 0: none
    uint32_t version = 0;
    WorldShape shape;
    Aabb box;
  };
  struct Push {
    int32_t body;
    Vec3 normal;
    float depth;
    uint32_t querier;  // the pair, by step index: the collider with a body that found it first
    uint32_t other;
  };

  // Registration, by the components' OnEnable / OnDisable.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ForgetBodyLookups(const Transform& top);
  void BodyKindChanged(Rigidbody& body);
  Rigidbody* AttachedBody(const Collider& collider);
  int32_t BodySlotOf(const Collider& collider);
  bool IsLive(ColliderHandle handle) const;
  void WakeAllBodies();

  void Prefetch(uint32_t slot) const;
  const CachedShape& ShapeOf(const Collider& collider, uint32_t stamp);
  void GatherColliders();
  void MoveBodies(float dt);
  void PlaceBodies();
  void FindPairs();
  void ConsiderBodies(int32_t a, int32_t b);
  void ConsiderPair(uint32_t querier, uint32_t other);
  void OrderPushes();
  void ApplyPushes();
  void SendCalls(const std::vector<TriggerPair>& pairs, bool enter);
  bool Passes(const Collider& collider, uint32_t layerMask, bool includeTriggers) const;

  World& world_;
  PhysicsSettings settings_;
  CollisionMatrix matrix_;
  ColumnGrid staticGrid_;  // colliders without a body, by collider slot
  SpatialGrid bodyGrid_;   // bodies with colliders (placedBodies_), by the box around all of them
  PushOrder pushOrder_;
  BodyIntegrator integrator_;
  TriggerContactSet contacts_;

  std::vector<ColliderSlot> colliders_;
  std::vector<uint32_t> freeColliderSlots_;
  std::vector<CachedShape> shapeCache_;  // by collider slot
  std::vector<Rigidbody*> bodies_;
  std::vector<uint8_t> bodyIsDynamic_;  // beside bodies_, so the gathering loop need not visit the bodies
  std::vector<uint32_t> bodyStamps_;    // beside bodies_: changes with every registration in the slot
  std::vector<uint32_t> freeBodySlots_;
  std::unordered_map<const GameObject*, int32_t> bodyByObject_;
  size_t colliderCount_ = 0;
  size_t bodyCount_ = 0;
  uint32_t nextStamp_ = 1;
  bool stepping_ = false;

  // Scratch of the current step, kept to avoid allocations. The step arrays hold the colliders without a
  // body first (staticCount_ of them), then those with one.
  std::vector<StepCollider> step_;
  std::vector<WorldShape> shapes_;
  std::vector<Aabb> boxes_;
  uint32_t staticCount_ = 0;
  std::vector<StepCollider> bodySide_;
  std::vector<WorldShape> bodySideShapes_;
  std::vector<Aabb> bodySideBoxes_;
  std::vector<uint32_t> staticIndexOfSlot_;  // by collider slot: the step index of a collider without body
  std::vector<Aabb> bodyBounds_;             // by body slot: the box around its colliders this step
  std::vector<int32_t> placedBodies_;        // the bodies with colliders in this step
  std::vector<Aabb> placedBounds_;           // beside placedBodies_
  std::vector<uint32_t> bodyQueryOrder_;
  std::vector<uint32_t> bodyMembersStart_;  // by body slot: where its colliders begin in bodyMembers_
  std::vector<uint32_t> bodyMembers_;       // step indices of the colliders with a body, by body
  std::vector<PushOrder::Key> pushKeys_;
  std::vector<uint32_t> pushRanks_;
  std::vector<Push> orderedPushes_;
  std::vector<BodyCollider> bodyColliders_;
  std::vector<int32_t> dynamicBodies_;
  std::vector<WorldShape> bodyShapes_;
  std::vector<Push> pushes_;
  std::vector<Vec3> corrections_;
  std::vector<int32_t> pushedBodies_;
  std::vector<TriggerPair> current_;
  std::vector<TriggerPair> exits_;
  std::vector<TriggerPair> enters_;
};

}  // namespace engine
