#include "game/enemies/enemy_runaway.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_agent.h"
#include "game/enemies/enemy_animator_params.h"
#include "game/framework/observer.h"
#include "game/shared/upgrade_type.h"

namespace game {

void EnemyRunaway::SetAnimator(engine::Animator* value) {
  animator = value;
}

void EnemyRunaway::Init(float newDestroyDistance) {
  destroyDistance = newDestroyDistance;
  DetachFleePoint();
}

void EnemyRunaway::Start() {
  Enemy::Start();
  // The launch is raised once per try, by the start button, which then hides itself: a civilian that
  // starts after it would never hear it (its spawner's Init has detached the flee point, and Update flees),
  // so it adds no listener, and the hub's list does not grow with every civilian spawned during play.
  Observer& hub = Observer::Instance();
  if (!hub.IsGameLaunched) hub.OnStartGame.Add(*this, [this] { OnGameStarted(); });
  destroyDistance += static_cast<float>(engine::PlayerPrefs::GetInt(ToString(UpgradeType::Size), 0));
  if (tentacleTarget) tentacleTarget->OnGrab.Add(*this, [this] { StopAndReportDeath(); });
}

void EnemyRunaway::DetachFleePoint() {
  // The flee point must not move with the civilian.
  if (movementTarget) movementTarget->SetParent(transform().parent());
  if (agent) startSpeed = agent->Speed();
}

void EnemyRunaway::OnGameStarted() {
  DetachFleePoint();
  Flee();
}

void EnemyRunaway::Update() {
  if (!Observer::Instance().IsGameLaunched) return;
  if (tentacleTarget && tentacleTarget->Grabbed()) return;
  if (animator && agent) {
    animator->SetBool(EnemyAnimatorParams::Moving, agent->IsMoving());
    animator->SetFloat(EnemyAnimatorParams::Speed, chaoticMovement ? kChaoticAnimationSpeed : agent->Speed());
  }
  Flee();
  if (playerTransform && DistanceToPlayer() > destroyDistance) {
    if (tentacleTarget && !tentacleTarget->OnEat.empty()) tentacleTarget->OnEat.Raise();
    gameObject().SetActive(false);
  }
}

void EnemyRunaway::Flee() {
  engine::Transform* player = playerTransform.get();
  engine::Transform* point = movementTarget.get();
  if (!player || !point || !agent) return;
  point->SetPosition(FleePoint(transform().position(), player->position()));
  agent->SetTarget(point);
}

engine::Vec3 EnemyRunaway::FleePoint(engine::Vec3 civilian, engine::Vec3 creature) const {
  if (!chaoticMovement)
    return civilian + engine::math::NormalizedOrZero(civilian - creature) * runawayDistance;
  engine::Vec3 toCreature = engine::math::NormalizedOrZero(creature - civilian);
  return {-toCreature.x * runawayDistance, 0, -toCreature.z * runawayDistance};
}

}  // namespace game
