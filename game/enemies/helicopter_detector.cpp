/*
 * Runs a tap encounter from the moment a helicopter enters the trigger until enough taps are
 * counted. The stored helicopter reference doubles as the "encounter running" flag: StartEncounter
 * sets it and DestroyHelicopter clears it. Pause, joystick, mini-game and tap subscription are
 * switched in StartEncounter and switched back in DestroyHelicopter, so a change to one side needs
 * its match on the other.
 */
#include "game/enemies/helicopter_detector.h"

#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "engine/effects/particle_system.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/joystick.h"
#include "game/creature/player_movement.h"
#include "game/enemies/helicopter_enemy.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"
#include "game/ui/hud/tap_mini_game.h"

namespace game {

void HelicopterDetector::Awake() {
  // The mini-game hides itself when it starts, after which the scene query no longer sees it.
  tapMiniGame = world().FindObjectOfType<TapMiniGame>();
  if (!tapMiniGame) engine::Log::Warning("enemies: HelicopterDetector found no TapMiniGame in the scene");
}

void HelicopterDetector::OnTriggerEnter(engine::Collider& other) {
  HelicopterEnemy* helicopter = other.gameObject().GetComponent<HelicopterEnemy>();
  // Without a mini-game no encounter starts, since nothing could count taps and end the pause.
  if (!helicopter || InEncounter() || !tapMiniGame) return;
  StartEncounter(*helicopter);
}

void HelicopterDetector::StartEncounter(HelicopterEnemy& helicopter) {
  helicopter_ = helicopter;
  tapMiniGame->gameObject().SetActive(true);
  tapMiniGame->Activate();
  Observer::Instance().TogglePause();
  // Looked up while still active and kept in joystick_, because the same query could not find it
  // once hidden.
  joystick_ = world().FindObjectOfType<engine::Joystick>();
  ShowJoystick(false);
  TurnTowardHelicopter(helicopter);
  tapHandler_ = tapMiniGame->OnTap.Add(*this, [this] { CountTap(); });
}

void HelicopterDetector::TurnTowardHelicopter(HelicopterEnemy& helicopter) {
  engine::Transform* body = helicopter.HelicopterModelTransform();
  engine::Vec3 toward =
      (body ? body->position() : helicopter.transform().position()) - transform().position();
  // Only the yaw of the direction is used, so a helicopter high above does not tip the head or
  // change the tornado's fixed tilt.
  float yaw = engine::math::ToEuler(engine::math::LookRotation(engine::math::NormalizedOrZero(toward))).y;
  if (tornado)
    engine::Tweens::Rotate(tornado->transform(), engine::Vec3(kTornadoTilt, yaw, 0), kTurnDuration);
  engine::Transform* head = playerMovement ? playerMovement->HeadTransform() : nullptr;
  if (!head) {
    RaiseTornado();
    return;
  }
  engine::Vec3 headAngles = head->eulerAngles();
  engine::Tweens::Rotate(*head, engine::Vec3(headAngles.x, yaw, headAngles.z), kTurnDuration)
      .OnComplete([this] { RaiseTornado(); });
}

void HelicopterDetector::RaiseTornado() {
  if (tornado) {
    engine::Transform& spout = tornado->transform();
    engine::Vec3 scale = spout.localScale();
    // Flattened before it is activated, so the tornado grows from nothing instead of appearing at
    // its old height.
    spout.SetLocalScale({scale.x, 0, scale.z});
    engine::Tweens::ScaleY(spout, kTornadoHeight, kTornadoRiseDuration);
    tornado->gameObject().SetActive(true);
  }
  if (engine::CameraShake* shake = engine::CameraShake::Find(world())) shake->ShakeOnce(5, 3, 2, 1);
  if (helicopter_ && helicopter_->explosion) helicopter_->explosion->PlayInParent();
}

void HelicopterDetector::CountTap() {
  ++currentTapCount;
  // With tapCountToDestroy at 5, the tenth OnTap ends the encounter.
  if (currentTapCount >= 2 * tapCountToDestroy) DestroyHelicopter();
}

void HelicopterDetector::DestroyHelicopter() {
  if (tapMiniGame) tapMiniGame->gameObject().SetActive(false);
  if (HelicopterEnemy* helicopter = helicopter_.get(); helicopter && !helicopter->OnDeath.empty()) {
    helicopter->OnDeath.Raise();
  }
  currentTapCount = 0;
  if (tornado) {
    // The callback holds its own reference and tests it, so it depends neither on the tornado
    // member nor on the object outliving the tween.
    engine::Ref<engine::ParticleSystem> spout = tornado;
    engine::Tweens::ScaleY(tornado->transform(), 0, kTornadoSinkDuration).OnComplete([spout] {
      if (spout) spout->gameObject().SetActive(false);
    });
  }
  // This is a toggle, not a set: it must run exactly once for each toggle in StartEncounter, or
  // the game ends up in the opposite state.
  Observer::Instance().TogglePause();
  ShowJoystick(true);
  // Left in place, this handler would count next to the one the following encounter adds.
  if (tapMiniGame) tapMiniGame->OnTap.Remove(tapHandler_);
  helicopter_.Reset();
}

void HelicopterDetector::ShowJoystick(bool shown) {
  engine::Joystick* stick = joystick_.get();
  if (!stick) return;
  stick->SetEnabled(shown);
  stick->gameObject().SetActive(shown);
}

}  // namespace game
