/*
 * Turns each eye of the current skin toward the opposite of the movement direction, in world
 * space.
 */
#include "game/creature/eyes_rotation.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/creature/player_movement.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"

namespace game {

void EyesRotation::Update() {
  if (!movement || !skinChanger) return;
  engine::Vec3 direction = movement->GetMoveDirection();
  float magnitude = glm::length(direction);
  // Also keeps a zero length from reaching the division below.
  if (magnitude < PlayerMovement::kTurnThreshold) return;
  const Skin* skin = skinChanger->TryCurrentSkin();
  if (!skin) return;
  engine::Quat goal = engine::math::LookRotation(-direction / magnitude, engine::math::kUp);
  // At 60 frames a second the product is about 1.67, capped to 1, so the eyes snap to the goal; at
  // 200 it is 0.5, half the remaining turn.
  float fraction = std::min(world().time().deltaTime() * kTurnRate, 1.0f);
  for (const engine::Ref<engine::Transform>& eye : skin->Eyes()) {
    if (eye) eye->SetRotation(engine::math::Slerp(eye->rotation(), goal, fraction));
  }
}

}  // namespace game
