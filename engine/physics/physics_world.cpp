/*
 * Keeps a registry of colliders and rigid bodies and advances them one fixed step at a time, then
 * reports trigger contacts. Each step gathers shapes into parallel arrays, moves the dynamic
 * bodies, finds overlapping pairs, pushes bodies out of solids and, last, sends exit and enter
 * calls. The arrays hold colliders without a body first and those with one from staticCount_ on,
 * and the later stages rely on that split. Slots are reused, so stamps tell an old registration
 * from a new one. The queries at the end read the registry directly and compute shapes from
 * current poses, so they do not depend on a step having run.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_geometry.h"

namespace engine {
namespace {

// Push-outs shorter than this leave a sleeping body asleep.
constexpr float kWakePush = 1e-3f;
// How many colliders ahead the gathering loop asks the memory for.
constexpr uint32_t kPrefetchAhead = 8;

// Counts the parents above a transform: 0 for a root, 2 for a grandchild. MoveBodies sorts by it
// to write parents before children.
int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.parent(); t; t = t->parent())
    ++depth;
  return depth;
}

// Holds a flag true for the length of a scope and clears it on every way out. It sets false
// instead of restoring the earlier value, so two scopes on one flag must not nest; FixedStep tests
// the flag before making one. Copying is deleted because a copy's destructor would clear the flag
// early.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

// Colliders and bodies may outlive the world, so their back pointers are cleared; otherwise they
// would still point at the destroyed object.
PhysicsWorld::~PhysicsWorld() {
  for (const ColliderSlot& slot : colliders_) {
    if (slot.collider) slot.collider->physics_ = nullptr;
  }
  for (Rigidbody* body : bodies_) {
    if (body) body->physics_ = nullptr;
  }
}

// Settings ---------------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vec3 gravity) {
  // One NaN or infinite component rejects the whole vector, so a bad value cannot spread into
  // velocities and positions.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Error("physics: gravity must be finite; kept the old value");
    return;
  }
  settings_.gravity = gravity;
  // Sleeping bodies came to rest under the old gravity, so they have to be woken to respond to the
  // new one.
  WakeAllBodies();
}

void PhysicsWorld::SetGroundHeight(float height) {
  if (!std::isfinite(height)) {
    Log::Error("physics: ground height must be finite; kept " + std::to_string(settings_.groundHeight));
    return;
  }
  settings_.groundHeight = height;
  WakeAllBodies();
}

void PhysicsWorld::SetGroundEnabled(bool enabled) {
  settings_.groundEnabled = enabled;
  WakeAllBodies();
}

void PhysicsWorld::SetGroundLayer(int layer) {
  if (layer < 0 || layer >= CollisionMatrix::kLayerCount) {
    Log::Error("physics: ground layer " + std::to_string(layer) + " is outside 0..31; kept " +
               std::to_string(settings_.groundLayer));
    return;
  }
  settings_.groundLayer = layer;
}

void PhysicsWorld::SetBounciness(float bounciness) {
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(bounciness >= 0 && bounciness <= 1)) {
    Log::Error("physics: bounciness " + std::to_string(bounciness) + " is outside 0..1; kept " +
               std::to_string(settings_.bounciness));
    return;
  }
  settings_.bounciness = bounciness;
}

void PhysicsWorld::SetFriction(float friction) {
  if (!(friction >= 0) || !std::isfinite(friction)) {
    Log::Error("physics: friction " + std::to_string(friction) + " must be 0 or more; kept " +
               std::to_string(settings_.friction));
    return;
  }
  settings_.friction = friction;
}

void PhysicsWorld::SetCellSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) {
    Log::Error("physics: grid cell size " + std::to_string(size) + " must be above 0; kept " +
               std::to_string(staticGrid_.cellSize()));
    return;
  }
  // Both grids get the same size. OrderPushes derives its columns from the static grid's cell size
  // alone, so the two should not drift apart.
  staticGrid_.SetCellSize(size);
  bodyGrid_.SetCellSize(size);
}

void PhysicsWorld::WakeAllBodies() {
  for (Rigidbody* body : bodies_) {
    if (body) body->WakeUp();
  }
}

// Registration -----------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  // A collider registered here or in another world is left as it is; it must be removed there
  // before it can be added again.
  if (collider.physics_) return;
  uint32_t slot;
  if (freeColliderSlots_.empty()) {
    slot = static_cast<uint32_t>(colliders_.size());
    colliders_.emplace_back();
  } else {
    slot = freeColliderSlots_.back();
    freeColliderSlots_.pop_back();
  }
  // A fresh stamp separates this registration from earlier ones in the same slot. If slot 3 held
  // stamp 7 and is reused with stamp 8, a handle {3, 7} still kept in the contacts fails IsLive
  // instead of naming the new collider.
  colliders_[slot] = ColliderSlot{&collider, nextStamp_};
  if (++nextStamp_ == 0) nextStamp_ = 1;  // 0 never names a registration
  collider.physics_ = this;
  collider.slot_ = slot;
  collider.bodyKnown_ = false;  // look the body up afresh
  ++colliderCount_;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.physics_ != this) return;
  // Its contacts stay in the set until the next step, where their stale stamps drop them without exits.
  colliders_[collider.slot_] = ColliderSlot{};
  staticGrid_.Remove(collider.slot_);
  // The slot goes on the free list only after it is emptied and out of the grid, so its next owner
  // starts with no leftover placement.
  freeColliderSlots_.push_back(collider.slot_);
  collider.physics_ = nullptr;
  --colliderCount_;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.physics_) return;
  uint32_t slot;
  // The three body arrays are indexed by the same slot and grow together. On reuse the old stamp
  // stays and is counted up below, so lookups remembered from the previous owner do not match.
  if (freeBodySlots_.empty()) {
    slot = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(nullptr);
    bodyIsDynamic_.push_back(0);
    bodyStamps_.push_back(0);
  } else {
    slot = freeBodySlots_.back();
    freeBodySlots_.pop_back();
  }
  bodies_[slot] = &body;
  bodyIsDynamic_[slot] = !body.isKinematic_;
  body.physics_ = this;
  body.slot_ = slot;
  ++bodyCount_;
  ++bodyStamps_[slot];
  // emplace keeps an existing entry, so the object's earlier body stays the one its colliders
  // resolve to. Remembered lookups are dropped only when the entry is new: a collider that found
  // no body, or one further up, has no stamp change to notice.
  auto [entry, added] = bodyByObject_.emplace(&body.gameObject(), static_cast<int32_t>(slot));
  if (added) {
    ForgetBodyLookups(body.transform());
  } else {
    Log::Warning("physics: '" + body.name() + "' has more than one rigid body; its colliders use the first");
  }
}

// Clears the remembered body of each collider in the subtree, by recursion over the children. A
// collider below another, nearer body is cleared too; it simply finds the same body again at its
// next lookup.
void PhysicsWorld::ForgetBodyLookups(const Transform& top) {
  // Only colliders at or under the new body's object can belong to it; the rest keep their answers.
  for (Collider* collider : top.gameObject().GetComponents<Collider>())
    collider->bodyKnown_ = false;
  for (const Transform* child : top.children())
    ForgetBodyLookups(*child);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.physics_ != this) return;
  auto slot = static_cast<int32_t>(body.slot_);
  bodies_[body.slot_] = nullptr;
  freeBodySlots_.push_back(body.slot_);
  body.physics_ = nullptr;
  --bodyCount_;
  // Colliders that found this body see the new stamp and look again.
  ++bodyStamps_[body.slot_];
  auto entry = bodyByObject_.find(&body.gameObject());
  // When the removed body was not the one its object resolves to, the map entry belongs to another
  // body and must stay.
  if (entry == bodyByObject_.end() || entry->second != slot) return;
  bodyByObject_.erase(entry);
  // Another body on the same object takes over, the one in the lowest slot. Asked of the object's own
  // components: a walk over every body would cost each removal the whole world's bodies.
  int32_t heir = -1;
  for (const Rigidbody* other : body.gameObject().GetComponents<Rigidbody>()) {
    // The removed body's physics_ was cleared above, so this test also passes over it if the
    // object still lists it as a component.
    if (other->physics_ != this) continue;
    auto otherSlot = static_cast<int32_t>(other->slot_);
    if (heir < 0 || otherSlot < heir) heir = otherSlot;
  }
  if (heir >= 0) bodyByObject_.emplace(&body.gameObject(), heir);
}

// Finds the nearest body at or above the collider's object and returns its slot, or -1 for none.
// The answer is stored in the collider with the lineage and the body's stamp, and serves again
// while both match. A remembered -1 has no stamp to check; AddBody clears it through
// ForgetBodyLookups.
int32_t PhysicsWorld::BodySlotOf(const Collider& collider) {
  // The chain up to the root is the same as at the last look: the body found then still holds.
  uint64_t lineage = collider.transform().lineage();
  if (collider.bodyKnown_ && collider.chainLineage_ == lineage &&
      (collider.bodySlot_ < 0 ||
       bodyStamps_[static_cast<size_t>(collider.bodySlot_)] == collider.bodyStamp_)) {
    return collider.bodySlot_;
  }
  int32_t found = -1;
  if (!bodyByObject_.empty()) {
    for (const Transform* t = &collider.transform(); t && found < 0; t = t->parent()) {
      auto entry = bodyByObject_.find(&t->gameObject());
      if (entry != bodyByObject_.end()) found = entry->second;
    }
  }
  collider.chainLineage_ = lineage;
  collider.bodyKnown_ = true;
  collider.bodySlot_ = found;
  collider.bodyStamp_ = found >= 0 ? bodyStamps_[static_cast<size_t>(found)] : 0;
  return found;
}

// bodyIsDynamic_ is a copy of the body's kinematic flag, kept by slot so that the step loops need
// not visit the body. It must be refreshed here after the flag changes; for an unregistered body
// nothing is needed, since AddBody copies the flag.
void PhysicsWorld::BodyKindChanged(Rigidbody& body) {
  if (body.physics_ == this) bodyIsDynamic_[body.slot_] = !body.isKinematic_;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
  int32_t slot = BodySlotOf(collider);
  return slot >= 0 ? bodies_[static_cast<size_t>(slot)] : nullptr;
}

// A handle is live when its slot exists, is occupied and still carries the same stamp. The slot
// alone is not enough, because it may have passed to another collider.
bool PhysicsWorld::IsLive(ColliderHandle handle) const {
  return handle.slot < colliders_.size() && colliders_[handle.slot].collider &&
         colliders_[handle.slot].stamp == handle.stamp;
}

// The step ---------------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
  // Trigger callbacks run while stepping_ is set, so a callback that asks for a step ends up here.
  // Running it would overwrite the step arrays and the exits_ and enters_ lists that SendCalls is
  // walking.
  if (stepping_) {
    Log::Error("physics: a physics step was asked for inside a physics step; ignored");
    return;
  }
  FlagScope scope(stepping_);
  // The order matters: moving needs the gathered shapes, pairs are tested where the bodies went,
  // and pushes need the pairs. Calls come last because callbacks may change the registry, and by
  // then the step no longer uses its index arrays.
  GatherColliders();
  MoveBodies(world_.time().fixedDeltaTime());
  FindPairs();
  ApplyPushes();
  contacts_.Replace(
      current_, [this](ColliderHandle handle) { return IsLive(handle); }, exits_, enters_);
  // Exits go out before enters, so an object that leaves one trigger and enters another in the
  // same step hears of the leaving first.
  SendCalls(exits_, false);
  SendCalls(enters_, true);
}

void PhysicsWorld::Prefetch(uint32_t slot) const {
  // Colliders, their objects and their transforms lie all over the heap, and the step reads every one of
  // them: ask for the collider two strides ahead, and for its object's lines once the collider is in.
  if (slot + 2 * kPrefetchAhead < colliders_.size()) {
    if (const Collider* ahead = colliders_[slot + 2 * kPrefetchAhead].collider) {
      __builtin_prefetch(ahead);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
    }
  }
  // Reading the object's address touches the collider itself, which was requested eight slots
  // earlier. At slot 0 the loop asks for collider 16; at slot 8 it follows that collider to its
  // object.
  if (slot + kPrefetchAhead < colliders_.size()) {
    if (const Collider* ahead = colliders_[slot + kPrefetchAhead].collider) {
      const char* object = reinterpret_cast<const char*>(&ahead->gameObject());
      for (size_t line = 0; line < sizeof(GameObject); line += 64)
        __builtin_prefetch(object + line);
    }
  }
}

// Returns the collider's shape and box from the cache, recomputing them when the registration
// stamp, the shape version or the pose differs. The stamp keeps a reused slot from serving its
// previous owner's shape. The reference holds until the cache grows, so use it before asking for
// another collider's shape.
const PhysicsWorld::CachedShape& PhysicsWorld::ShapeOf(const Collider& collider, uint32_t stamp) {
  // Most colliders stand still between steps (scenery, idle enemies): the shape is a function of the
  // pose and the collider's own values, so the last one serves while neither changed.
  if (collider.slot_ >= shapeCache_.size()) shapeCache_.resize(colliders_.size());
  CachedShape& cached = shapeCache_[collider.slot_];
  Collider::Pose pose = collider.CurrentPose();
  if (cached.stamp != stamp || cached.version != collider.shapeVersion_ ||
      !math::SameBits(cached.pose, pose)) {
    cached.pose = pose;
    cached.stamp = stamp;
    cached.version = collider.shapeVersion_;
    cached.shape = collider.ShapeAt(pose);
    cached.box = shapes::BoundsOf(cached.shape);
  }
  return cached;
}

void PhysicsWorld::GatherColliders() {
  // Colliders without a body first, then those with one: two ranges of the step arrays, in registry order
  // within each (the order PushOrder counts in).
  step_.clear();
  shapes_.clear();
  boxes_.clear();
  bodyColliders_.clear();
  bodySide_.clear();
  bodySideShapes_.clear();
  bodySideBoxes_.clear();
  for (uint32_t slot = 0; slot < colliders_.size(); ++slot) {
    Prefetch(slot);
    Collider* collider = colliders_[slot].collider;
    if (!collider) continue;
    int32_t body = BodySlotOf(*collider);
    const CachedShape& cached = ShapeOf(*collider, colliders_[slot].stamp);
    const WorldShape& shape = cached.shape;
    const Aabb& box = cached.box;
    // A shape that is not finite stays out of the step arrays and the grid, so no pair is formed
    // with it. The flag limits the log to one message per spell; it is reset once the shape is
    // finite again.
    if (!shapes::IsFinite(box)) {
      if (!collider->reportedBadShape_) {
        Log::Error(
            "physics: collider on '" + collider->name() +
            "' has a position, rotation or size that is not finite; it is left out until that is fixed");
        collider->reportedBadShape_ = true;
      }
      staticGrid_.Remove(slot);
      continue;
    }
    collider->reportedBadShape_ = false;
    bool dynamic = body >= 0 && bodyIsDynamic_[static_cast<size_t>(body)];
    StepCollider entry{
        collider->serial_,    slot,   colliders_[slot].stamp, body, collider->gameObject().layer(),
        collider->isTrigger_, dynamic};
    if (body < 0) {
      // Scenery that stands still keeps its place in the grid for nothing.
      staticGrid_.Place(slot, box);
      // The grid knows colliders by slot, the step arrays by index; this table translates. Each
      // collider without a body that stays in the grid gets its entry rewritten every step, so
      // entries of other slots may be stale but are not looked up.
      if (slot >= staticIndexOfSlot_.size()) staticIndexOfSlot_.resize(colliders_.size());
      staticIndexOfSlot_[slot] = static_cast<uint32_t>(step_.size());
      step_.push_back(entry);
      shapes_.push_back(shape);
      boxes_.push_back(box);
      continue;
    }
    staticGrid_.Remove(slot);  // it had no body before
    // The index counts within bodySide_ for now, since the number of colliders without a body is
    // not yet known; the end of this function shifts it.
    if (dynamic) bodyColliders_.push_back({body, static_cast<uint32_t>(bodySide_.size())});
    bodySide_.push_back(entry);
    bodySideShapes_.push_back(shape);
    bodySideBoxes_.push_back(box);
  }
  // From here on, an index below staticCount_ means no body and one at or above it means a body.
  // With 5 colliders without a body, entry 1 of bodySide_ becomes index 6.
  staticCount_ = static_cast<uint32_t>(step_.size());
  step_.insert(step_.end(), bodySide_.begin(), bodySide_.end());
  shapes_.insert(shapes_.end(), bodySideShapes_.begin(), bodySideShapes_.end());
  boxes_.insert(boxes_.end(), bodySideBoxes_.begin(), bodySideBoxes_.end());
  for (BodyCollider& entry : bodyColliders_)
    entry.index += staticCount_;
}

void PhysicsWorld::MoveBodies(float dt) {
  dynamicBodies_.clear();
  for (size_t slot = 0; slot < bodies_.size(); ++slot) {
    if (bodies_[slot] && bodyIsDynamic_[slot]) dynamicBodies_.push_back(static_cast<int32_t>(slot));
  }
  // Leaving early skips nothing: bodyColliders_ holds colliders of dynamic bodies only, so it is
  // empty as well.
  if (dynamicBodies_.empty()) return;

  // Parents first: writing a parent's pose moves its children, whose own poses are written after.
  std::stable_sort(dynamicBodies_.begin(), dynamicBodies_.end(), [this](int32_t a, int32_t b) {
    return Depth(bodies_[static_cast<size_t>(a)]->transform()) <
           Depth(bodies_[static_cast<size_t>(b)]->transform());
  });
  // Sorting by body puts each body's colliders in one run, which lower_bound finds below. The sort
  // is stable, so registry order holds within a run.
  std::stable_sort(bodyColliders_.begin(), bodyColliders_.end(),
                   [](const BodyCollider& a, const BodyCollider& b) { return a.body < b.body; });
  for (int32_t body : dynamicBodies_) {
    bodyShapes_.clear();
    auto first = std::lower_bound(bodyColliders_.begin(), bodyColliders_.end(), body,
                                  [](const BodyCollider& entry, int32_t b) { return entry.body < b; });
    for (auto it = first; it != bodyColliders_.end() && it->body == body; ++it) {
      // Triggers do not hold a body up, so the integrator is given the solid shapes only. A body
      // with no solid collider is still stepped, with an empty list.
      if (!step_[it->index].trigger) bodyShapes_.push_back(shapes_[it->index]);
    }
    integrator_.Step(*bodies_[static_cast<size_t>(body)], bodyShapes_, settings_, dt);
  }
  // The moved bodies' colliders, triggers included, are tested where the bodies went.
  for (const BodyCollider& entry : bodyColliders_) {
    // Computed straight from the collider, past the cache, which keeps the pose from gathering;
    // the next step sees the changed pose and refreshes it.
    shapes_[entry.index] = colliders_[step_[entry.index].slot].collider->ComputeWorldShape();
    boxes_[entry.index] = shapes::BoundsOf(shapes_[entry.index]);
  }
}

void PhysicsWorld::PlaceBodies() {
  // The box around each body's colliders, where it is after moving.
  bodyBounds_.resize(bodies_.size());
  // First counts each body's colliders, then becomes the start of each body's run in bodyMembers_.
  // The extra last entry lets the last body's run end like the others, at the next start.
  bodyMembersStart_.assign(bodies_.size() + 1, 0);
  placedBodies_.clear();
  for (auto index = staticCount_; index < step_.size(); ++index) {
    auto body = static_cast<size_t>(step_[index].body);
    // Counted so far: a body's first collider in this step starts its box.
    if (bodyMembersStart_[body]++ > 0) {
      bodyBounds_[body].min = glm::min(bodyBounds_[body].min, boxes_[index].min);
      bodyBounds_[body].max = glm::max(bodyBounds_[body].max, boxes_[index].max);
      continue;
    }
    bodyBounds_[body] = boxes_[index];
    placedBodies_.push_back(step_[index].body);
  }
  placedBounds_.clear();
  for (int32_t body : placedBodies_)
    placedBounds_.push_back(bodyBounds_[static_cast<size_t>(body)]);
  // Bodies all move: their grid is built afresh.
  bodyGrid_.Build(placedBounds_);

  // Each body's colliders side by side, in registry order.
  uint32_t running = 0;
  // Running sums turn counts into ends, and the backward fill turns ends into starts. Counts {2,
  // 0, 1, 0} become {2, 2, 3, 3}; filling the three members steps them down to {0, 2, 2, 3}, so
  // body 0 owns places 0 and 1, body 1 none and body 2 place 2. Going backward leaves each run in
  // ascending index order.
  for (uint32_t& start : bodyMembersStart_) {
    running += start;
    start = running;  // the end for now; filling walks it back to the start
  }
  bodyMembers_.resize(step_.size() - staticCount_);
  for (auto index = static_cast<uint32_t>(step_.size()); index-- > staticCount_;)
    bodyMembers_[--bodyMembersStart_[static_cast<size_t>(step_[index].body)]] = index;
}

void PhysicsWorld::FindPairs() {
  current_.clear();
  pushes_.clear();
  PlaceBodies();
  // Every collider with a body, kinematic ones included, is tested against those without. Two
  // colliders without a body are never paired, so standing scenery costs no pair tests.
  for (auto querier = staticCount_; querier < step_.size(); ++querier) {
    staticGrid_.ForEachOverlap(
        boxes_[querier], [this, querier](uint32_t slot) { ConsiderPair(querier, staticIndexOfSlot_[slot]); });
  }
  bodyGrid_.ItemsInColumnOrder(bodyQueryOrder_);
  // The body grid's items are positions in placedBounds_, not body slots; placedBodies_ turns them
  // back into slots.
  for (uint32_t own : bodyQueryOrder_) {
    // Each pair of bodies once: from the one that comes first.
    bodyGrid_.ForEachOverlap(placedBounds_[own], own + 1, [this, own](uint32_t other) {
      ConsiderBodies(placedBodies_[own], placedBodies_[other]);
    });
  }
  OrderPushes();
}

// The bodies' outer boxes overlap, which says little about their parts, so each collider of one is
// tested against each of the other. The lower index goes first, so a pair is handed on the same
// way round whichever body led.
void PhysicsWorld::ConsiderBodies(int32_t a, int32_t b) {
  auto members = [this](int32_t body) {
    auto slot = static_cast<size_t>(body);
    return std::span<const uint32_t>(bodyMembers_.data() + bodyMembersStart_[slot],
                                     bodyMembersStart_[slot + 1] - bodyMembersStart_[slot]);
  };
  for (uint32_t first : members(a)) {
    for (uint32_t second : members(b)) {
      if (boxes_[first].Overlaps(boxes_[second]))
        ConsiderPair(std::min(first, second), std::max(first, second));
    }
  }
}

// Decides what a pair with touching boxes amounts to: a trigger contact for current_, a push for
// pushes_, or nothing. The querier must be a collider with a body, because OrderPushes subtracts
// staticCount_ from its index.
void PhysicsWorld::ConsiderPair(uint32_t querier, uint32_t other) {
  const StepCollider& first = step_[querier];
  const StepCollider& second = step_[other];
  if (first.body == second.body) return;
  if (!matrix_.Collides(first.layer, second.layer)) return;
  if (first.trigger || second.trigger) {
    if (!shapes::Overlap(shapes_[querier], shapes_[other])) return;
    // The pair is named by registration serials, older first, so its key does not depend on which
    // collider did the asking and can be matched from step to step.
    const StepCollider& older = first.serial < second.serial ? first : second;
    const StepCollider& newer = first.serial < second.serial ? second : first;
    current_.push_back(TriggerPair{TriggerPair::KeyOf(older.serial, newer.serial),
                                   {older.slot, older.stamp},
                                   {newer.slot, newer.stamp}});
    return;
  }
  // Solid against solid: only a dynamic body against something that does not move by physics.
  if (first.dynamic == second.dynamic) return;
  uint32_t moving = first.dynamic ? querier : other;
  uint32_t fixed = first.dynamic ? other : querier;
  if (auto penetration = shapes::Penetrate(shapes_[moving], shapes_[fixed])) {
    pushes_.push_back(Push{step_[moving].body, penetration->normal, penetration->depth, querier, other});
  }
}

// Sorts the pushes because ApplyPushes depends on their order. Take depth 0.3 along (0, 1, 0) and
// 0.5 along (0.6, 0.8, 0): in that order the correction ends at (0.156, 0.508, 0), in the other at
// (0.3, 0.4, 0).
void PhysicsWorld::OrderPushes() {
  if (pushes_.size() < 2) return;
  // Only the boxes of colliders with a body are handed over, so indices into that part are made
  // relative to staticCount_ below, while others pass unchanged.
  pushOrder_.Prepare(std::span<const Aabb>(boxes_.data() + staticCount_, boxes_.size() - staticCount_),
                     staticGrid_.inverseCellSize());
  pushKeys_.clear();
  pushRanks_.clear();
  for (const Push& push : pushes_) {
    bool otherHasBody = push.other >= staticCount_;
    pushKeys_.push_back(pushOrder_.KeyOf(push.querier - staticCount_, otherHasBody,
                                         otherHasBody ? push.other - staticCount_ : push.other,
                                         boxes_[push.other]));
    pushRanks_.push_back(static_cast<uint32_t>(pushRanks_.size()));
  }
  // Sorts small rank numbers by key, then copies the pushes once in that order. The swap keeps
  // both buffers' memory for the next step.
  std::sort(pushRanks_.begin(), pushRanks_.end(),
            [this](uint32_t a, uint32_t b) { return pushKeys_[a] < pushKeys_[b]; });
  orderedPushes_.clear();
  for (uint32_t rank : pushRanks_)
    orderedPushes_.push_back(pushes_[rank]);
  pushes_.swap(orderedPushes_);
}

void PhysicsWorld::ApplyPushes() {
  if (pushes_.empty()) return;
  corrections_.assign(bodies_.size(), Vec3(0));
  pushedBodies_.clear();
  for (const Push& push : pushes_) {
    Vec3& correction = corrections_[static_cast<size_t>(push.body)];
    if (correction == Vec3(0)) pushedBodies_.push_back(push.body);
    // Overlapping obstacles often ask for the same move: only the part not yet done along this normal.
    float remaining = push.depth - glm::dot(correction, push.normal);
    if (remaining <= 0) continue;
    correction += push.normal * remaining;

    Rigidbody& body = *bodies_[static_cast<size_t>(push.body)];
    float into = glm::dot(body.velocity_, push.normal);
    // A body already moving away from the surface or along it keeps its velocity; only the
    // position is corrected.
    if (into >= 0) continue;
    body.velocity_ -= push.normal * into;
    // Friction takes speed off the slide in proportion to the speed just stopped, but no more than
    // the slide has. Velocity (3, -2, 0) on a floor with friction 0.6 first becomes (3, 0, 0),
    // then loses 1.2 and ends at (1.8, 0, 0). The threshold avoids dividing by a speed near zero.
    Vec3 sliding = body.velocity_ - push.normal * glm::dot(body.velocity_, push.normal);
    float slideSpeed = glm::length(sliding);
    if (slideSpeed > 1e-6f)
      body.velocity_ -= sliding * (std::min(slideSpeed, -into * settings_.friction) / slideSpeed);
  }
  for (int32_t slot : pushedBodies_) {
    Rigidbody& body = *bodies_[static_cast<size_t>(slot)];
    Vec3 correction = corrections_[static_cast<size_t>(slot)];
    Transform& transform = body.transform();
    transform.SetPosition(transform.position() + correction);
    // Read back from the transform instead of reusing the sum, so the record matches what the
    // transform now reports.
    body.writtenPosition_ = transform.position();
    if (glm::length(correction) > kWakePush) body.WakeUp();
  }
}

void PhysicsWorld::SendCalls(const std::vector<TriggerPair>& pairs, bool enter) {
  // Callbacks may change the registry at will: every call checks both handles again first.
  auto send = [enter](Collider& to, Collider& other) {
    if (enter) {
      to.gameObject().SendTriggerEnter(other);
    } else {
      to.gameObject().SendTriggerExit(other);
    }
  };
  for (const TriggerPair& pair : pairs) {
    if (!IsLive(pair.first) || !IsLive(pair.second)) continue;
    // Each side is told about the other, looked up by slot at the moment of the call. The first
    // callback may remove either collider, hence the second check.
    send(*colliders_[pair.first.slot].collider, *colliders_[pair.second.slot].collider);
    if (!IsLive(pair.first) || !IsLive(pair.second)) continue;
    send(*colliders_[pair.second.slot].collider, *colliders_[pair.first.slot].collider);
  }
}

// Queries ----------------------------------------------------------------------------------------------

bool PhysicsWorld::Passes(const Collider& collider, uint32_t layerMask, bool includeTriggers) const {
  // LayerBit gives 0 for a layer outside 0..31, so a collider on such a layer passes no mask, not
  // even kAllLayers.
  return (layerMask & LayerBit(collider.gameObject().layer())) != 0 &&
         (includeTriggers || !collider.isTrigger_);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) const {
  std::vector<Collider*> found;
  if (!(radius >= 0) || !std::isfinite(radius)) {
    Log::Error("physics: OverlapSphere radius " + std::to_string(radius) +
               " must be 0 or more; nothing found");
    return found;
  }
  WorldShape probe;
  probe.center = center;
  probe.radius = radius;
  // The radius was checked above; this catches a center that is not finite, which finds nothing.
  if (!shapes::IsFinite(shapes::BoundsOf(probe))) return found;
  for (const ColliderSlot& slot : colliders_) {
    if (!slot.collider || !Passes(*slot.collider, layerMask, includeTriggers)) continue;
    WorldShape shape = slot.collider->ComputeWorldShape();
    if (shapes::IsFinite(shapes::BoundsOf(shape)) && shapes::Overlap(probe, shape))
      found.push_back(slot.collider);
  }
  // Slots are reused, so registry order depends on earlier removals; sorting by instance id gives
  // a result that does not.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  return found;
}

// Answers for two colliders at their current poses, with the rules ConsiderPair applies to
// triggers: at least one trigger, at least one body between them, not the same body, and layers
// that collide.
bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
  if (&a == &b || a.physics_ != this || b.physics_ != this) return false;
  if (!a.isTrigger_ && !b.isTrigger_) return false;
  const Rigidbody* bodyA = a.attachedRigidbody();
  const Rigidbody* bodyB = b.attachedRigidbody();
  if ((!bodyA && !bodyB) || bodyA == bodyB) return false;
  if (!matrix_.Collides(a.gameObject().layer(), b.gameObject().layer())) return false;
  WorldShape shapeA = a.ComputeWorldShape();
  WorldShape shapeB = b.ComputeWorldShape();
  return shapes::IsFinite(shapes::BoundsOf(shapeA)) && shapes::IsFinite(shapes::BoundsOf(shapeB)) &&
         shapes::Overlap(shapeA, shapeB);
}

std::vector<Collider*> PhysicsWorld::Touching(const Collider& collider) const {
  std::vector<Collider*> found;
  if (collider.physics_ != this) return found;
  for (const ColliderSlot& slot : colliders_) {
    if (slot.collider && Touching(collider, *slot.collider)) found.push_back(slot.collider);
  }
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  return found;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) const {
  Vec3 unit = math::NormalizedOrZero(direction);
  // Negating the comparison also turns away a NaN distance. An infinite one is accepted and leaves
  // the ray unbounded.
  if (unit == Vec3(0) || !(maxDistance > 0)) return std::nullopt;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return std::nullopt;

  std::optional<RaycastHit> best;
  // Shrinks to the nearest hit so far, so later shapes are asked only about the stretch in front
  // of it.
  float reach = maxDistance;
  for (const ColliderSlot& slot : colliders_) {
    if (!slot.collider || !Passes(*slot.collider, layerMask, includeTriggers)) continue;
    WorldShape shape = slot.collider->ComputeWorldShape();
    if (!shapes::IsFinite(shapes::BoundsOf(shape))) continue;
    std::optional<shapes::RayContact> contact = shapes::Raycast(shape, origin, unit, reach);
    if (!contact) continue;
    // At equal distance the lower instance id wins, whatever the slot order. Reading
    // best->collider is fine here, since the ground, whose hit has a null collider, is tested
    // after this loop.
    bool nearer =
        !best || contact->distance < best->distance ||
        (contact->distance == best->distance && slot.collider->instanceId() < best->collider->instanceId());
    if (!nearer) continue;
    best = RaycastHit{slot.collider, origin + unit * contact->distance, contact->normal, contact->distance};
    reach = contact->distance;
  }

  float ground = settings_.groundHeight;
  // The plane is hit from above only: the origin must be at or over it and the ray must point
  // down, which also keeps the division away from zero. From height 10 over ground 0 with unit.y =
  // -0.5 the distance is 20. A collider at exactly the same distance keeps the hit.
  if (settings_.groundEnabled && (layerMask & LayerBit(settings_.groundLayer)) && origin.y >= ground &&
      unit.y < 0) {
    float distance = (ground - origin.y) / unit.y;
    if (distance <= reach && (!best || distance < best->distance)) {
      best = RaycastHit{nullptr, origin + unit * distance, math::kUp, distance};
    }
  }
  return best;
}

}  // namespace engine
