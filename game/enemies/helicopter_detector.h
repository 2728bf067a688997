// HelicopterDetector (a trigger volume on the creature): when a helicopter touches it, an encounter
// starts: the game pauses, the joystick is switched off and hidden, the tap mini-game appears, the
// creature's head and a tornado turn toward the helicopter and the tornado rises. Every OnTap of the
// mini-game counts; at twice tapCountToDestroy the helicopter dies, the tornado sinks, the game runs
// again and the joystick comes back.
//
// The mini-game raises OnTap once per click listener, and every Activate() adds one (its own start-up
// adds the first), so in a level's first encounter each tap counts twice.
// One encounter at a time: a helicopter that touches the detector while one is running is ignored.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event_handle.h"

namespace engine {
class Joystick;
class ParticleSystem;
}  // namespace engine

namespace game {

class HelicopterEnemy;
class PlayerMovement;
class TapMiniGame;

class HelicopterDetector : public engine::Component {
 public:
  static constexpr float kTurnDuration = 0.3f;
  static constexpr float kTornadoTilt = 75;
  static constexpr float kTornadoHeight = 2;
  static constexpr float kTornadoRiseDuration = 0.3f;
  static constexpr float kTornadoSinkDuration = 0.2f;

  int32_t tapCountToDestroy = 5;
  /// Inactive until an encounter.
  engine::Ref<engine::ParticleSystem> tornado;
  engine::Ref<PlayerMovement> playerMovement;
  /// Found in the scene when the detector wakes.
  engine::Ref<TapMiniGame> tapMiniGame;
  int32_t currentTapCount = 0;

  /// True while an encounter runs.
  bool InEncounter() const { return static_cast<bool>(helicopter_); }

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void StartEncounter(HelicopterEnemy& helicopter);
  void TurnTowardHelicopter(HelicopterEnemy& helicopter);
  void RaiseTornado();
  void CountTap();
  void DestroyHelicopter();
  void ShowJoystick(bool shown);

  engine::Ref<HelicopterEnemy> helicopter_;
  engine::Ref<engine::Joystick> joystick_;
  engine::EventHandle tapHandler_;
};

}  // namespace game
