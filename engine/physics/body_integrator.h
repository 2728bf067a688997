// Moves one dynamic rigid body through a physics step: pending forces, gravity and drag, integration of
// position and rotation, then contact with the ground plane by impulses at every touching point (sphere
// bottoms, capsule ends, box corners), so that boxes tip over onto a face and everything comes to rest.
//
// Mass properties come from the body's solid colliders: the centre of mass is the middle of their bounds in
// the body's frame, the inertia that of a solid box of those bounds (or of a sphere for one sphere).
#pragma once

#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody;

class BodyIntegrator {
 public:
  /// `solids`: world shapes of the body's solid colliders at the body's current pose. A body without any
  /// rests its origin on the ground.
  void Step(Rigidbody& body, std::span<const WorldShape> solids, const PhysicsSettings& settings, float dt);

 private:
  struct MassFrame {
    Vec3 centerOfMass{0};    // in the body frame
    Vec3 inverseInertia{0};  // diagonal, in the body frame
  };
  struct GroundPoint {
    Vec3 offset;  // from the centre of mass
    float depth;
    float targetSpeed;  // upward speed after the contact (bounce)
    float normalMass;
    float normalImpulse = 0;
    Vec3 frictionImpulse{0};
  };

  MassFrame BuildMassFrame(std::span<const WorldShape> solids, Vec3 position, Quat rotation, float mass);
  bool SolveGround(Rigidbody& body, const MassFrame& frame, Vec3& center, Quat rotation,
                   const PhysicsSettings& settings, float dt);
  void CollectGroundPoints(Vec3 bodyPosition, Quat rotation, Vec3 center, float groundHeight);
  static void UpdateSleep(Rigidbody& body, bool grounded, float dt);

  std::vector<WorldShape> localShapes_;
  std::vector<GroundPoint> points_;
};

}  // namespace engine
