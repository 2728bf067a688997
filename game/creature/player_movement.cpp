/*
 * Turns the stick into a step of the root and a partial turn of two skin parts on each unpaused
 * frame. The worn skin is looked up anew in every Update, so a change of look is followed without
 * any rewiring. The idle bob is separate: a looping tween on the skin's root that runs once
 * IdleAnimation has been called.
 */
#include "game/creature/player_movement.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/joystick.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/framework/observer.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kIdleStepTime = 0.7f;
}

engine::Transform* PlayerMovement::HeadTransform() const {
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  return skin ? skin->HeadTransform() : nullptr;
}

Vec3 PlayerMovement::GetMoveDirection() const {
  if (!joystick) {
    // Update asks on each frame, so the flag limits the warning to one per component; it is
    // mutable because this getter is const.
    if (!warnedNoJoystick_)
      engine::Log::Warning("creature: PlayerMovement on '" + name() + "' has no joystick");
    warnedNoJoystick_ = true;
    return Vec3(0);
  }
  engine::Vec2 stick = joystick->direction();
  return {stick.x, 0, stick.y};
}

void PlayerMovement::Update() {
  if (Observer::Instance().IsGamePaused) return;
  Vec3 direction = GetMoveDirection();
  float magnitude = glm::length(direction);
  float dt = world().time().deltaTime();
  Vec3 heading = engine::math::NormalizedOrZero(direction);
  transform().Translate(heading * moveSpeed * dt, engine::Space::Self);
  // A nearly centred stick leaves the parts facing as they were. The return also keeps a zero
  // heading, which names no direction, out of LookRotation.
  if (magnitude <= kTurnThreshold) return;
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  if (!skin) return;
  engine::Quat goal = engine::math::LookRotation(heading, engine::math::kUp);
  // The cap at 1 makes a long frame stop at the goal: with a speed of 10, a frame of 0.02 s covers
  // 0.2 of the remaining turn, while one of 0.25 s would give 2.5 and is cut to 1.
  TurnToward(skin->HeadTransform(), goal, std::min(dt * headRotateSpeed, 1.0f));
  TurnToward(skin->TentaclesTransform(), goal, std::min(dt * tentaclesRotateSpeed, 1.0f));
}

void PlayerMovement::TurnToward(engine::Transform* part, engine::Quat goal, float fraction) {
  if (part) part->SetRotation(engine::math::Slerp(part->rotation(), goal, fraction));
}

void PlayerMovement::IdleAnimation() {
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  if (!skin) return;
  // The tweens are bound to the skin worn at this moment; a look put on later bobs only after
  // another call.
  engine::Transform& body = skin->transform();
  engine::Tweens::Sequence()
      .Append(
          engine::Tweens::LocalMoveY(body, idleMovementLimits.x, kIdleStepTime).SetEase(engine::Ease::Linear))
      .Append(
          engine::Tweens::LocalMoveY(body, idleMovementLimits.y, kIdleStepTime).SetEase(engine::Ease::Linear))
      .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
