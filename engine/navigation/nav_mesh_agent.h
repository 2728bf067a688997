// A character that walks the navigation mesh as a member of the crowd: it steers around obstacles and
// other agents toward its destination, and the crowd writes its position (and, optionally, its
// heading) into the object's transform after every Update.
//
// While the agent is enabled the crowd owns the object's position. Moving the transform by hand (or
// its parent) is taken as a teleport, as Warp: the agent is re-placed there, which is how a pool
// hands out an enemy. Disabling the agent (or deactivating its object) takes it out of the crowd and
// forgets its destination, leaving the object free for others to move; enabling it again places it
// where the object stands, snapped to the mesh.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/move_request_planner.h"

namespace engine {

class NavMesh;
struct NavigationStats;

class NavMeshAgent : public Component {
 public:
  // Steering values; changes apply at once. ------------------------------------------------------------
  float speed() const { return shape_.speed; }
  void SetSpeed(float speed);  ///< Units per second. [Limit: >= 0]
  float acceleration() const { return shape_.acceleration; }
  void SetAcceleration(float acceleration);  ///< Units per second squared. [Limit: >= 0]
  /// Degrees per second the heading turns toward the velocity; 0 turns at once.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float radius() const { return shape_.radius; }
  void SetRadius(float radius);  ///< [Limit: > 0]
  float height() const { return shape_.height; }
  void SetHeight(float height);  ///< [Limit: > 0]
  /// The agent stops once the rest of its path is this short. [Limit: >= 0]
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance);
  /// Turn the object about the vertical axis toward its velocity while it moves (default on).
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  // Movement. -------------------------------------------------------------------------------------------
  /// Walk toward `target`. Kept while the agent waits for the mesh; returns whether it is on it now.
  /// On a disabled agent it logs a warning and does nothing.
  bool SetDestination(Vec3 target);
  /// The last destination set; the agent's own position when it has none.
  Vec3 destination() const;
  bool hasDestination() const { return hasDestination_; }
  /// Forgets the destination; the agent stops.
  void ResetPath();
  /// A stopped agent stands still at once (velocity zero) and keeps its destination; clearing the flag
  /// walks on toward it.
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);

  /// Current velocity; zero off the mesh or while disabled.
  Vec3 velocity() const;
  /// Horizontal length of the rest of the path; straight-line to the path's end while a search is
  /// pending, once arrived, stopped or off the mesh. 0 without a destination.
  float remainingDistance() const;
  bool isOnNavMesh() const;
  /// Moves the agent to the mesh point nearest `position` and keeps its destination. Off the mesh the
  /// object is moved there all the same. Returns whether it landed on the mesh; false while disabled.
  bool Warp(Vec3 position);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  bool inCrowd() const { return slot_ >= 0; }
  void SetShape(const CrowdAgentShape& shape);
  /// Called by NavMesh before the crowd update: hands a new destination or stop to the crowd.
  void SyncToCrowd(Crowd& crowd, const CrowdSettings& settings, double now, NavigationStats& stats);
  /// After the crowd update: arrival, then the transform follows the crowd.
  void FollowCrowd(Crowd& crowd, float dt);
  /// Stops an agent that reached its path's end. Returns whether it should avoid others at the next
  /// update: only while walking a path, short of its last stretch (standing agents sample nothing).
  bool UpdateArrival(Crowd& crowd);
  void Search(Crowd& crowd, double now, NavigationStats& stats);
  /// Turns about the vertical axis toward `velocity`, by at most angularSpeed x dt degrees.
  void TurnToward(Vec3 velocity, float dt);

  CrowdAgentShape shape_;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0;
  bool updateRotation_ = true;
  bool stopped_ = false;
  bool hasDestination_ = false;
  bool destinationDirty_ = false;  // a destination or resume the crowd has not seen yet
  bool offMesh_ = false;  // placement found no mesh; retried when the object moves or the mesh changes
  bool warnedDisabled_ = false;
  Vec3 destination_{0};
  Vec3 writtenPosition_{0};  // where the transform was left by the crowd (or last seen)
  std::optional<Vec3>
      pathEnd_;  // the mesh point the current path leads to (short of an off-mesh destination)

  NavMesh* navMesh_ = nullptr;  // set while enabled
  int slot_ = -1;               // crowd slot while on the mesh
  int registryIndex_ = -1;      // place in the NavMesh's agent list
  MoveRequestPlanner planner_;
};

}  // namespace engine
