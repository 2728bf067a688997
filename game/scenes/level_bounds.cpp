/*
 * Keeps one transform inside a rectangle centred on the origin and shrunk by a margin, leaving its
 * height alone.
 */
#include "game/scenes/level_bounds.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace game {

engine::Vec3 LevelBounds::Clamp(engine::Vec3 point) const {
  // A margin above the half size gives 0, so std::clamp never gets crossed bounds.
  float x = std::max(halfSize.x - margin, 0.0f);
  float z = std::max(halfSize.y - margin, 0.0f);
  return {std::clamp(point.x, -x, x), point.y, std::clamp(point.z, -z, z)};
}

void LevelBounds::LateUpdate() {
  if (!held) return;
  engine::Vec3 position = held->position();
  engine::Vec3 inside = Clamp(position);
  if (inside != position) held->SetPosition(inside);
}

}  // namespace game
