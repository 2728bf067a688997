/*
 * Drives a NavMeshAgent toward a followed transform: Update passes the target's position on
 * through MoveTo, and StopMove ends the walk. A stop without deactivation is undone by setting a
 * target again, because MoveTo clears the stopped state.
 */
#include "game/enemies/enemy_agent.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace game {

void EnemyAgent::Start() {
  if (agent) agent->SetSpeed(speed);
  // Starts at the threshold, so the first followed frame with a positive deltaTime already passes
  // the strict test in Update.
  elapsedTime = repathPeriod;
}

void EnemyAgent::Update() {
  engine::Transform* followed = target.get();
  if (!followed) return;
  elapsedTime += world().time().deltaTime();
  if (elapsedTime > repathPeriod) MoveTo(followed->position());
}

void EnemyAgent::SetSpeed(float value) {
  if (speed > 0) speed = value;
}

bool EnemyAgent::IsMoving() const {
  return agent && glm::length(agent->velocity()) > 0;
}

void EnemyAgent::MoveTo(engine::Vec3 destination) {
  engine::NavMeshAgent* navAgent = agent.get();
  // A disabled agent (grabbed, on a ladder) cannot take a destination; the engine would only warn.
  if (!navAgent || !navAgent->isActiveAndEnabled()) return;
  navAgent->SetIsStopped(false);
  navAgent->SetDestination(destination);
}

void EnemyAgent::StopMove(bool deactivate) {
  // Dropped even when there is no agent to stop; a target left in place would make the next Update
  // set an enabled agent walking again.
  target.Reset();
  engine::NavMeshAgent* navAgent = agent.get();
  if (!navAgent) return;
  if (navAgent->isOnNavMesh()) navAgent->SetIsStopped(true);
  if (deactivate) navAgent->SetEnabled(false);
}

bool EnemyAgent::IsPathCompleted() const {
  return agent && agent->remainingDistance() <= agent->stoppingDistance();
}

}  // namespace game
