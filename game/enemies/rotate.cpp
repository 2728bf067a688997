/*
 * Adds to its own stored angle and writes all three angles back each frame, so a turn made by
 * other code is overwritten.
 */
#include "game/enemies/rotate.h"

#include "engine/core/world.h"

namespace game {

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y += 100 * world().time().deltaTime();
  transform().SetEulerAngles(angle);
}

}  // namespace game
