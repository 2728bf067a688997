/*
 * Switches off three layer pairs in the physics world it is given and touches no others.
 */
#include "game/enemies/enemy_layers.h"

#include "engine/physics/physics_world.h"

namespace game {

void EnemyLayers::Apply(engine::PhysicsWorld& physics) {
  physics.SetLayersCollide(Enemy, Enemy, false);
  physics.SetLayersCollide(Bullet, Enemy, false);
  physics.SetLayersCollide(Bullet, Bullet, false);
}

}  // namespace game
