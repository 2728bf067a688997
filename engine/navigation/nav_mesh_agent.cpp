/*
 * Links a game object to its slot in the crowd. Game calls mostly record what is wanted and mark
 * the destination dirty; the frame step then turns it into a skip, slide or search before the
 * crowd advances, and afterwards copies position and heading back to the transform. The dirty flag
 * stays set until a request has been dealt with, so a destination given while stopped or off the
 * mesh is not lost. The position last written is remembered, because a transform found elsewhere
 * is taken as moved by hand and re-placed.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_types.h"

namespace engine {
namespace {

// With no stopping distance an agent still counts as arrived this close to its destination (the
// crowd slows down toward the end and would only creep closer).
constexpr float kArrivalTolerance = 0.05f;
// Within this many radii of its path's end an agent stops avoiding: walls next to the end would push
// it off, and the crowd slows it down there anyway.
constexpr float kFinalStretchRadii = 2.0f;
// Slower than this (pushed by neighbours) the heading is left alone.
constexpr float kTurnMinimumSpeed = 0.05f;
// Sine of the angle (about 0.01 degree) below which a heading is not rewritten.
constexpr float kHeadingTolerance = 2e-4f;

float Distance2D(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The rotation about y that makes +z point along the unit (x, z) heading, by half-angle formulas.
Quat YawRotation(Vec2 heading) {
  // The z part of a unit heading is the cosine of its yaw; the clamp keeps rounding from putting a
  // negative number under the roots. Heading (1, 0) gives cosine 0 and both halves 0.707, a
  // quarter turn from +z to +x.
  float cosine = std::clamp(heading.y, -1.0f, 1.0f);
  float halfCos = std::sqrt((1 + cosine) * 0.5f);
  float halfSin = std::copysign(std::sqrt((1 - cosine) * 0.5f), heading.x);
  return {halfCos, 0, halfSin, 0};
}

}  // namespace

// Steering values -----------------------------------------------------------------------------------------

void NavMeshAgent::SetSpeed(float speed) {
  CrowdAgentShape shape = shape_;
  shape.speed = std::max(speed, 0.0f);
  SetShape(shape);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  CrowdAgentShape shape = shape_;
  shape.acceleration = std::max(acceleration, 0.0f);
  SetShape(shape);
}

void NavMeshAgent::SetRadius(float radius) {
  // Written as a negation so that NaN is refused too.
  if (!(radius > 0)) {
    Log::Warning("navigation: radius of '" + name() + "' must be > 0; kept " + std::to_string(shape_.radius));
    return;
  }
  CrowdAgentShape shape = shape_;
  shape.radius = radius;
  SetShape(shape);
}

void NavMeshAgent::SetHeight(float height) {
  if (!(height > 0)) {
    Log::Warning("navigation: height of '" + name() + "' must be > 0; kept " + std::to_string(shape_.height));
    return;
  }
  CrowdAgentShape shape = shape_;
  shape.height = height;
  SetShape(shape);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
  stoppingDistance_ = std::max(distance, 0.0f);
}

void NavMeshAgent::SetShape(const CrowdAgentShape& shape) {
  shape_ = shape;
  // Outside the crowd the shape is just stored; NavMesh::Place hands it over when the agent joins.
  if (inCrowd()) navMesh_->crowd()->SetShape(slot_, shape_);
}

// Movement ------------------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!navMesh_) {
    if (!warnedDisabled_) {
      Log::Warning("navigation: SetDestination on '" + name() + "' while its agent is disabled; ignored");
      warnedDisabled_ = true;
    }
    return false;
  }
  destination_ = target;
  hasDestination_ = true;
  destinationDirty_ = true;
  // False does not mean the destination was dropped: it is stored, and Place marks it dirty again
  // once the agent gets a slot.
  return isOnNavMesh();
}

Vec3 NavMeshAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  destinationDirty_ = false;
  pathEnd_.reset();
  planner_.Reset();
  if (inCrowd()) navMesh_->crowd()->Halt(slot_);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (stopped_) {
    if (inCrowd()) navMesh_->crowd()->Halt(slot_);
  } else {
    // The halt ended the walk, so the destination must go through the planner again, which answers
    // Search for a halted agent even if the destination is unchanged, unless it had already
    // arrived or failed there.
    destinationDirty_ = hasDestination_;
  }
}

Vec3 NavMeshAgent::velocity() const {
  return inCrowd() ? navMesh_->crowd()->velocity(slot_) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // The crowd's distance belongs to the path it holds, so it is used only when no newer
  // destination is waiting; otherwise the straight horizontal distance stands in.
  if (inCrowd() && !stopped_ && !destinationDirty_ && !planner_.arrived()) {
    const Crowd& crowd = *navMesh_->crowd();
    CrowdPathState state = crowd.pathState(slot_);
    if (state == CrowdPathState::Valid || state == CrowdPathState::Searching)
      return crowd.RemainingDistance(slot_);
  }
  Vec3 end = pathEnd_ && !destinationDirty_ ? *pathEnd_ : destination_;
  return Distance2D(transform().position(), end);
}

bool NavMeshAgent::isOnNavMesh() const {
  return inCrowd() && navMesh_->crowd()->onMesh(slot_);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!navMesh_) return false;
  bool placed = navMesh_->Place(*this, position);
  transform().SetPosition(placed ? navMesh_->crowd()->position(slot_) : position);
  // Matches the snapped transform; otherwise the next frame would see a move by hand and place the
  // agent again, dropping its path.
  writtenPosition_ = transform().position();
  return placed;
}

// Life cycle ----------------------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
  warnedDisabled_ = false;
  world().System<NavMesh>().Register(*this);
}

void NavMeshAgent::OnDisable() {
  // Unregister frees the crowd slot and clears the link, so it comes before the local state is
  // reset. The stopped flag and steering values survive until the agent is enabled again.
  if (navMesh_) navMesh_->Unregister(*this);
  hasDestination_ = false;
  destinationDirty_ = false;
  offMesh_ = false;
  pathEnd_.reset();
  planner_.Reset();
}

// Crowd sync (called by NavMesh) --------------------------------------------------------------------------

void NavMeshAgent::SyncToCrowd(Crowd& crowd, const CrowdSettings& settings, double now,
                               NavigationStats& stats) {
  if (!destinationDirty_ || stopped_ || !hasDestination_) return;
  MoveRequestPlanner::Situation situation{crowd.pathState(slot_), crowd.position(slot_), destination_,
                                          stoppingDistance_, now};
  switch (planner_.Decide(situation, settings)) {
    case MoveAction::Skip:
      destinationDirty_ = false;
      return;
    case MoveAction::Wait:
      // The flag stays set, so the same question is asked next frame.
      return;
    case MoveAction::Adjust: {
      std::optional<Vec3> reached = crowd.Adjust(slot_, destination_);
      if (reached && planner_.AcceptAdjusted(*reached, situation, settings)) {
        planner_.Adjusted(destination_);
        pathEnd_ = reached;
        destinationDirty_ = false;
        ++stats.adjustments;
        return;
      }
      // Reached when the slide failed or ended too far from the destination.
      Search(crowd, now, stats);
      return;
    }
    case MoveAction::Search:
      Search(crowd, now, stats);
      return;
  }
}

void NavMeshAgent::Search(Crowd& crowd, double now, NavigationStats& stats) {
  std::optional<Vec3> reached = crowd.Search(slot_, destination_);
  planner_.Searched(destination_, reached, now);
  pathEnd_ = reached;
  // No mesh near the destination: stand still rather than walk on toward an old one.
  if (!reached) crowd.Halt(slot_);
  // Cleared after a failed search as well: the planner remembers the failure and skips the same
  // destination instead of searching for it each frame.
  destinationDirty_ = false;
  ++stats.searches;
}

void NavMeshAgent::FollowCrowd(Crowd& crowd, float dt) {
  bool avoid = UpdateArrival(crowd);
  // The shape goes to the crowd only when avoidance flips, not each frame.
  if (avoid != shape_.avoidance) {
    CrowdAgentShape shape = shape_;
    shape.avoidance = avoid;
    SetShape(shape);
  }
  Transform& t = transform();
  t.SetPosition(crowd.position(slot_));
  Vec3 v = crowd.velocity(slot_);
  if (updateRotation_ && v.x * v.x + v.z * v.z > kTurnMinimumSpeed * kTurnMinimumSpeed) TurnToward(v, dt);
  writtenPosition_ = t.position();
}

// Returns whether the agent should avoid others, and on the way halts it on arrival. With radius
// 0.5 and no stopping distance, avoidance ends under 1.0 from the path's end and arrival comes at
// 0.05.
bool NavMeshAgent::UpdateArrival(Crowd& crowd) {
  if (!hasDestination_ || stopped_ || planner_.arrived()) return false;
  CrowdPathState state = crowd.pathState(slot_);
  if (state != CrowdPathState::Valid)
    return state == CrowdPathState::Searching || state == CrowdPathState::Requested;
  if (!crowd.PathEndInSight(slot_)) return true;
  float remaining = crowd.RemainingDistance(slot_);
  if (remaining <= std::max(stoppingDistance_, kArrivalTolerance)) {
    crowd.Halt(slot_);
    planner_.Arrived();
    return false;
  }
  return remaining >= kFinalStretchRadii * shape_.radius;
}

void NavMeshAgent::TurnToward(Vec3 velocity, float dt) {
  // Headings as unit (x, z) vectors: no trigonometry on the common path.
  Transform& t = transform();
  Vec2 wanted = glm::normalize(Vec2(velocity.x, velocity.z));
  Vec3 forward = t.forward();
  Vec2 facing = math::NormalizedOrZero(Vec2(forward.x, forward.z));
  float cosine = glm::dot(facing, wanted);
  float sine = wanted.x * facing.y - wanted.y * facing.x;  // of the yaw from facing to wanted
  // The sine is also near zero for a heading straight behind, so the cosine must be positive
  // before the turn is skipped.
  if (cosine > 0 && std::abs(sine) < kHeadingTolerance) return;
  Vec2 heading = wanted;
  float step = angularSpeed_ * dt * math::kDeg2Rad;
  // Turns by one step only while the angle left exceeds it: 120 degrees per second over 0.02 s
  // gives 2.4 degrees. A smaller angle, an angular speed of 0 or a facing with no horizontal part
  // takes the wanted heading at once.
  if (angularSpeed_ > 0 && facing != Vec2(0) && cosine < std::cos(step)) {
    float c = std::cos(step), s = std::copysign(std::sin(step), sine);
    heading = {facing.x * c + facing.y * s, facing.y * c - facing.x * s};
  }
  t.SetRotation(YawRotation(heading));
}

}  // namespace engine
