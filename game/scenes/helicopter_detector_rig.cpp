/*
 * Hangs two children on the creature's root, a particle spout and a trigger volume, so both move
 * with it. The detector on the volume is then given the spout and the creature's movement, which
 * means the rig must already have its root and movement.
 */
#include "game/scenes/helicopter_detector_rig.h"

#include "engine/core/world.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/sphere_collider.h"
#include "game/enemies/helicopter_detector.h"
#include "game/scenes/creature_rig.h"

namespace game {

HelicopterDetector& HelicopterDetectorRig::Build(engine::World& world, const CreatureRig& rig,
                                                 int tapCountToDestroy, float radius) {
  engine::Transform& creature = rig.root->transform();
  engine::ParticleSettings spout;
  spout.emissionRate = 70;
  spout.lifetime = 0.8f;
  spout.startSpeed = 2.5f;
  spout.startSize = 0.55f;
  spout.shapeRadius = 0.6f;
  spout.startColor = {0.75f, 0.8f, 0.85f, 0.8f};
  spout.endColor = {0.6f, 0.65f, 0.7f, 0};
  // Local simulation carries particles already in flight along with the creature instead of
  // leaving them behind as a trail.
  spout.simulationSpace = engine::ParticleSpace::Local;
  engine::GameObject& tornado = world.CreateObject("Tornado", &creature);
  tornado.transform().SetLocalPosition({0, 1, 0});
  auto& tornadoParticles = tornado.AddComponent<engine::ParticleSystem>(spout);
  // Starts hidden, and stays so until a mini-game raises it.
  tornado.SetActive(false);

  engine::GameObject& sensor = world.CreateObject("HelicopterDetector", &creature);
  auto& volume = sensor.AddComponent<engine::SphereCollider>();
  volume.SetIsTrigger(true);
  volume.SetRadius(radius);
  // Lifts the sphere to the tornado's height: a radius of 5 would reach from -4 to 6 in the
  // creature's local space.
  volume.SetCenter({0, 1, 0});
  auto& detector = sensor.AddComponent<HelicopterDetector>();
  detector.tapCountToDestroy = tapCountToDestroy;
  detector.tornado = tornadoParticles;
  detector.playerMovement = rig.movement;
  return detector;
}

}  // namespace game
