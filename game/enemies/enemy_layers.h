// Physics layers of the enemies and their bullets. Enemies never need to meet each other, and bullets
// meet only the creature: EnemyLayers::Apply switches those pairs off in a level's physics, so the
// broadphase skips them.
#pragma once

namespace engine {
class PhysicsWorld;
}

namespace game {

struct EnemyLayers {
  static constexpr int Enemy = 8;
  static constexpr int Bullet = 9;

  static void Apply(engine::PhysicsWorld& physics);
};

}  // namespace game
