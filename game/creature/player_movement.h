// PlayerMovement: drives the creature's root by the joystick at a constant speed (any deflection moves at
// full speed) and turns the current skin's head and tentacle ring toward the direction of travel once the
// stick is pushed past 0.1. Nothing moves or turns while the game is paused. The creature of a world is
// the first active member of its SceneRoster<PlayerMovement> (as a FindObjectOfType would find it).
#pragma once

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/creature/scene_roster_member.h"
#include "game/shared/creature_settings.h"

namespace engine {
class Joystick;
}

namespace game {

class PlayerSkinChanger;

class PlayerMovement : public SceneRosterMember<PlayerMovement> {
 public:
  static constexpr float kTurnThreshold = 0.1f;

  /// World units per second; size upgrades raise it.
  float moveSpeed = CreatureSettings{}.moveSpeed;
  /// Turn rate factors (fraction of the remaining turn per second).
  float headRotateSpeed = CreatureSettings{}.headRotateSpeed;
  float tentaclesRotateSpeed = CreatureSettings{}.tentaclesRotateSpeed;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<PlayerSkinChanger> skinChanger;
  /// The idle bob's two local heights (x, then y).
  engine::Vec2 idleMovementLimits = CreatureSettings{}.idleMovementLimits;

  float Speed() const { return moveSpeed; }
  void SetSpeed(float value) { moveSpeed = value; }
  /// The current skin's head, or null.
  engine::Transform* HeadTransform() const;

  /// The joystick direction (x, y) as the ground vector (x, 0, y), not normalised; zero without a joystick.
  engine::Vec3 GetMoveDirection() const;
  /// Starts the endless idle bob of the current skin: local y to limits.x, then to limits.y, 0.7 s each.
  void IdleAnimation();

 protected:
  void Update() override;

 private:
  static void TurnToward(engine::Transform* part, engine::Quat goal, float fraction);

  mutable bool warnedNoJoystick_ = false;
};

}  // namespace game
