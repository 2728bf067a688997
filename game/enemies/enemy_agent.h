// EnemyAgent: the enemy's walk over the navigation mesh. It hands the authored speed to the engine's
// agent at start and, while it has a target transform, re-issues the target's position as the
// destination every frame (the repath accumulator starts full and is never reset).
//
//   enemy.agent->SetTarget(&player);   // follow
//   enemy.agent->StopMove(false);      // stand still, agent kept enabled
//   enemy.agent->StopMove(true);       // stop for good: agent disabled, the object is free to be pulled
//
// The engine's agent owns the object's position while it is enabled; disable it (StopMove(true)) before
// anything else moves the object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class EnemyAgent : public engine::Component {
 public:
  /// Authored: the engine's agent on this object.
  engine::Ref<engine::NavMeshAgent> agent;
  /// Authored: units per second, handed to the agent at start.
  float speed = 3.5f;
  /// Seconds that must accumulate before the destination is re-issued.
  float repathPeriod = 1;
  float elapsedTime = 0;
  /// The transform to follow; null: the agent does not re-path by itself.
  engine::Ref<engine::Transform> target;

  engine::NavMeshAgent* Agent() const { return agent.get(); }
  float Speed() const { return speed; }
  /// Changes the speed only while it is above 0 (a speed of 0 stays 0); the agent keeps its start speed.
  void SetSpeed(float value);
  /// True while the agent's velocity is not zero.
  bool IsMoving() const;

  void SetTarget(engine::Transform* newTarget) {
    // Followers set their target every frame: the same one again is no new reference.
    if (target.get() != newTarget) target = newTarget;
  }
  /// Forgets the target; stops the agent if it stands on the mesh; disables it when `deactivate`.
  void StopMove(bool deactivate);
  /// Remaining distance at or below the stopping distance.
  bool IsPathCompleted() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void MoveTo(engine::Vec3 destination);
};

}  // namespace game
