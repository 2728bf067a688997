/*
 * Switches a helicopter between following the player and hovering with its ladder down.
 * isLadderReleased is the state: it changes only when a ladder tween completes, and until then
 * Update keeps calling the same release or hide step. The navigation agent is disabled while the
 * ladder is down and enabled again once it is up. OnDeath, raised from outside, leads to Die,
 * which leaves a wreck and deactivates the helicopter.
 */
#include "game/enemies/helicopter_enemy.h"

#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/tween/tweens.h"
#include "game/enemies/enemy_agent.h"
#include "game/enemies/enemy_paratrooper.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"

namespace game {

void HelicopterEnemy::Start() {
  Enemy::Start();
  if (agent) agent->SetTarget(playerTransform.get());
  if (ladderTransform) startLadderLocalPos = ladderTransform->localPosition();
  if (helicopterModelTransform) startModelLocalRot = helicopterModelTransform->localEulerAngles();
  // Starting with a full timer makes the first drop due as soon as DropLoop runs, not one period
  // later.
  elapsedTime = spawnPeriod;
  OnDeath.Add(*this, [this] { Die(); });
}

void HelicopterEnemy::Update() {
  Tilt();
  if (!playerTransform) return;
  if (DistanceToPlayer() < stopDistance) {
    if (!isLadderReleased) {
      ReleaseLadder();
    } else {
      DropLoop();
    }
  } else if (isLadderReleased) {
    HideLadder();
  }
}

void HelicopterEnemy::Tilt() {
  if (!helicopterModelTransform) return;
  engine::Vec3 goal = startModelLocalRot;
  // The goal is built from the stored rest angles, not the current ones, so restarting each frame
  // adds no further tilt: a rest pitch of 0 gives 15 in flight and 0 with the ladder down.
  if (!isLadderReleased) goal.x += kTiltDegrees;
  tilt_.Restart(engine::Tweens::LocalRotate(*helicopterModelTransform, goal, kTiltDuration,
                                            engine::RotateMode::Fastest));
}

void HelicopterEnemy::ReleaseLadder() {
  if (agent) agent->StopMove(false);
  // Without a ladder the flag stays false, so the helicopter stops here but drops nobody.
  if (!ladderTransform) return;
  engine::Tweens::LocalMoveY(*ladderTransform, kLadderDownY, kLadderDuration).OnComplete([this] {
    if (agent && agent->Agent()) agent->Agent()->SetEnabled(false);
    isLadderReleased = true;
  });
}

void HelicopterEnemy::HideLadder() {
  if (!ladderTransform) return;
  engine::Tweens::LocalMove(*ladderTransform, startLadderLocalPos, kLadderDuration).OnComplete([this] {
    isLadderReleased = false;
    if (agent) {
      // ReleaseLadder disabled this agent, so it is enabled before it gets a target again.
      if (agent->Agent()) agent->Agent()->SetEnabled(true);
      agent->SetTarget(playerTransform.get());
    }
    elapsedTime = spawnPeriod;
  });
}

void HelicopterEnemy::DropLoop() {
  elapsedTime += world().time().deltaTime();
  if (elapsedTime > spawnPeriod) {
    if (!Observer::Instance().IsGamePaused) DropParatrooper();
    // The timer also restarts when the game is paused, so a drop that falls due then is skipped,
    // not made up on resuming.
    elapsedTime = 0;
  }
}

void HelicopterEnemy::DropParatrooper() {
  if (!enemyToSpawn.valid() || !spawnPosition || !ladderTransform) {
    engine::Log::Warning("enemies: helicopter '" + name() + "' has no paratrooper, spawn position or ladder");
    return;
  }
  engine::GameObject& made = enemyToSpawn.Instantiate(spawnPosition->position(), ladderTransform->rotation());
  if (auto* trooper = made.GetComponent<EnemyParatrooper>()) {
    trooper->StartLadderDescend(*ladderTransform);
  } else {
    engine::Log::Warning("enemies: '" + made.name() + "' dropped by '" + name() +
                         "' has no EnemyParatrooper");
  }
}

void HelicopterEnemy::Die() {
  engine::Transform* body = helicopterModelTransform ? helicopterModelTransform.get() : &transform();
  if (brokenHelicopter.valid()) {
    // Made under the helicopter at the body's pose, then left in the level on its own.
    engine::GameObject& wreck =
        brokenHelicopter.Instantiate(body->position(), body->rotation(), &transform());
    // Detached before the helicopter is deactivated below, which would otherwise take the wreck
    // with it.
    wreck.transform().SetParent(nullptr);
  }
  if (explosion) explosion->PlayStayOnPosition();
  if (engine::CameraShake* shake = engine::CameraShake::Find(world())) shake->ShakeOnce(3, 2, 1, 1);
  ReportDeath();
  gameObject().SetActive(false);
}

}  // namespace game
