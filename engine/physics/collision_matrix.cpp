/*
 * Switches contact between two layers on or off in a table of bit rows.
 */
#include "engine/physics/collision_matrix.h"

#include <string>

#include "engine/log/log.h"

namespace engine {

void CollisionMatrix::SetCollides(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("physics: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
               ") is outside 0..31; the collision matrix is unchanged");
    return;
  }
  // Both rows are written so that Collides gives the same answer for either order of the layers.
  auto set = [collide](uint32_t& row, int bit) {
    uint32_t mask = 1u << bit;
    row = collide ? (row | mask) : (row & ~mask);
  };
  set(rows_[static_cast<size_t>(a)], b);
  set(rows_[static_cast<size_t>(b)], a);
}

}  // namespace engine
