/*
 * Assembles a tentacle as a hierarchy: its object carries the reach trigger and the tail
 * animation, with the IK target and a stretch object below it, and the bones hang from the stretch
 * object one inside the next. The parts are stored on the Tentacle as they are made, and the tail
 * animation comes last because it needs both the first bone and the IK target.
 */
#include "game/scenes/tentacle_rig.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/effects/tail_chain.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/sphere_collider.h"
#include "game/creature/end_bone.h"
#include "game/creature/tentacle.h"
#include "game/shared/creature_settings.h"

namespace game {

using engine::Vec3;

namespace {

engine::SphereCollider& AddTrigger(engine::GameObject& object, float radius) {
  auto& sphere = object.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.SetIsTrigger(true);
  return sphere;
}

// The chain from the stretch bone outward; returns the tip.
engine::GameObject& BuildBones(engine::World& world, engine::Transform& stretch,
                               const CreatureSettings& settings, const engine::Material& material,
                               const CreatureLooks::Tentacle& look) {
  // Each bone is the parent of the next, so a turn carries on to the tip. boneCount must be at
  // least 1, or `bone` is still null at the return.
  engine::Transform* parent = &stretch;
  engine::GameObject* bone = nullptr;
  for (int i = 0; i < settings.boneCount; ++i) {
    bone = &world.CreateObject("Bone" + std::to_string(i), parent);
    bone->transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, settings.boneLength, 0));
    // Thinner toward the tip.
    float thickness = look.rootThickness *
                      (1.0f - look.taper * static_cast<float>(i) / static_cast<float>(settings.boneCount));
    // With rootThickness 0.2, taper 0.5 and 4 bones the capsules are 0.2, 0.175, 0.15 and 0.125
    // thick. The offset below moves each one up by half a bone, so it rises from its joint instead
    // of straddling it.
    auto& renderer = bone->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveShape::Capsule, Vec3(thickness, settings.boneLength, thickness), material);
    renderer.SetOffset(Vec3(0, settings.boneLength * 0.5f, 0));
    parent = &bone->transform();
  }
  return *bone;
}

}  // namespace

Tentacle& TentacleRig::Build(engine::World& world, engine::Transform& ring, const CreatureSettings& settings,
                             int index, const engine::Material& material,
                             const CreatureLooks::Tentacle& look) {
  // Index 0 lies along +z and the angle turns toward +x: with 8 tentacles, index 2 is at 90
  // degrees, at (ringRadius, 0, 0). The same angle serves as the yaw, so the lean tips outward.
  float turn = 360.0f * static_cast<float>(index) / static_cast<float>(settings.tentacleCount);
  float radians = turn * engine::math::kDeg2Rad;
  engine::GameObject& object = world.CreateObject("Tentacle" + std::to_string(index), &ring);
  object.transform().SetLocalPosition(Vec3(std::sin(radians), 0, std::cos(radians)) * settings.ringRadius);
  object.transform().SetLocalEulerAngles(Vec3(kOutwardLean, turn, 0));

  auto& tentacle = object.AddComponent<Tentacle>();
  tentacle.breakDistance = settings.breakDistance;
  tentacle.eatTime = settings.eatTime;
  tentacle.stretchMultiplier = settings.stretchMultiplier;
  tentacle.disconnectSightCoolDown = settings.disconnectSightCoolDown;
  tentacle.targetTrigger = AddTrigger(object, settings.reachRadius);

  engine::GameObject& ikTarget = world.CreateObject("IKTarget", &object.transform());
  // Reaches the last bone's joint, not its far end: 5 bones of 0.4 give 1.6. The IK target thus
  // starts where the tip object is.
  float restLength = settings.boneLength * static_cast<float>(settings.boneCount - 1);
  ikTarget.transform().SetLocalPosition(Vec3(0, restLength, 0));
  tentacle.IKtarget = ikTarget.transform();

  engine::GameObject& stretch = world.CreateObject("Stretch", &object.transform());
  tentacle.strechBone = stretch.transform();
  engine::GameObject& tip = BuildBones(world, stretch.transform(), settings, material, look);
  tentacle.endBone = tip.AddComponent<EndBone>();
  AddTrigger(tip, settings.tipRadius);

  auto& tail = object.AddComponent<engine::TailChain>();
  // Child 0 is Bone0, so the bones must be built before this call.
  tail.SetChain(&stretch.transform().GetChild(0));
  tail.SetTarget(&ikTarget.transform());
  // Shifts the wave by index so that neighbouring tentacles do not move in step.
  tail.SetWavePhase(1.3f * static_cast<float>(index));
  tentacle.tailAnimator = tail;
  return tentacle;
}

}  // namespace game
