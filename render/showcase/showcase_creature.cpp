/*
 * Each frame turns the joystick direction into a ground step and a facing, leaving the object
 * untouched when there is no joystick or the stick rests.
 */
#include "render/showcase/showcase_creature.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/joystick.h"

namespace render {

void ShowcaseCreature::Update() {
  const engine::Joystick* stick = world().FindObjectOfType<engine::Joystick>();
  if (!stick) return;
  const engine::Vec2 direction = stick->direction();
  if (glm::length(direction) < 0.01f) return;
  const engine::Vec3 heading(direction.x, 0, direction.y);
  // The heading is not normalised, so a direction of length 0.5 walks at half speed, 2 units a
  // second by default.
  engine::Vec3 position = transform().position() + heading * speed * world().time().deltaTime();
  position.x = std::clamp(position.x, -arenaHalfSize, arenaHalfSize);
  position.z = std::clamp(position.z, -arenaHalfSize, arenaHalfSize);
  transform().SetPosition(position);
  transform().SetRotation(engine::math::LookRotation(heading));
}

}  // namespace render
