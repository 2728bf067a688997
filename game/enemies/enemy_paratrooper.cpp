/*
 * onLadder splits the behaviour: while it is set, Update does nothing and a tween lowers the body;
 * once LandFromLadder clears it, the soldier's Update takes over. LandFromLadder undoes what
 * StartLadderDescend set up: the parent, the grab flag and the ladder animation.
 */
#include "game/enemies/enemy_paratrooper.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/tween/tweens.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/enemy_agent.h"
#include "game/enemies/enemy_animator_params.h"

namespace game {

void EnemyParatrooper::Start() {
  // Not the soldier's start: the agent gets its target only at the end of the descent.
  FindPlayer();
  elapsedTime = shot.attackPeriod;
  if (tentacleTarget) tentacleTarget->OnGrab.Add(*this, [this] { StopAndReportDeath(); });
}

void EnemyParatrooper::Update() {
  if (onLadder) return;
  EnemyShooting::Update();
}

void EnemyParatrooper::StartLadderDescend(engine::Transform& ladderParent) {
  transform().SetParent(&ladderParent);
  if (tentacleTarget) tentacleTarget->SetInOrderToGrab(false);
  SetOnLadder(true);
  // Sampled once, before the tween starts: from y = 5 the descent ends at 3.2.
  float landing = transform().position().y - kDescentHeight;
  engine::Tweens::MoveY(transform(), landing, kDescentDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { LandFromLadder(); });
}

void EnemyParatrooper::LandFromLadder() {
  // Comes only now, because an enabled agent would own the position that the tween was moving.
  if (agent && agent->Agent()) agent->Agent()->SetEnabled(true);
  SetOnLadder(false);
  if (agent) agent->SetTarget(playerTransform.get());
  transform().SetParent(nullptr);
  if (tentacleTarget) tentacleTarget->SetInOrderToGrab(true);
}

void EnemyParatrooper::SetOnLadder(bool value) {
  onLadder = value;
  if (animator) animator->SetBool(EnemyAnimatorParams::OnLadder, value);
}

}  // namespace game
