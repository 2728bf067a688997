#include "game/scenes/enemy_templates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/creature/multiple_tentacle_target.h"
#include "game/creature/tentacle_target.h"
#include "game/enemies/armor_mesh_deactivator.h"
#include "game/enemies/bullet.h"
#include "game/enemies/enemy_agent.h"
#include "game/enemies/enemy_animator_params.h"
#include "game/enemies/enemy_car.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_paratrooper.h"
#include "game/enemies/enemy_runaway.h"
#include "game/enemies/enemy_shooting.h"
#include "game/enemies/explosion_on_grab.h"
#include "game/enemies/helicopter_enemy.h"
#include "game/enemies/ladder_reel.h"
#include "game/enemies/limb_swing.h"
#include "game/enemies/parachute.h"
#include "game/enemies/ragdoll_activator.h"
#include "game/enemies/ragdoll_character.h"
#include "game/enemies/random_skin_activator.h"
#include "game/enemies/rb_activator.h"
#include "game/enemies/rotate.h"
#include "game/enemies/spin.h"
#include "game/enemies/weapon_recoil.h"
#include "game/enemies/weapon_rotator.h"
#include "game/enemies/weapon_swapper.h"
#include "game/enemies/wheel_spin.h"
#include "game/shared/particle_emitter.h"
#include "game/shared/pool.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveShape;
using engine::Vec3;

namespace {

// The person's collider; its look is content.
constexpr float kPersonHeight = 1.8f;
constexpr float kPersonRadius = 0.35f;
/// The muzzle sits this far beyond the far end of a gun or barrel.
constexpr float kMuzzleGap = 0.05f;
/// The ladder ends this far under the helicopter body's centre.
constexpr float kLadderTopGap = 0.6f;
/// The ladder hangs from a mount this high, whatever the flight height: lowered by the helicopter's
/// kLadderDownY, its bottom reaches the ground.
constexpr float kLadderMountHeight = -HelicopterEnemy::kLadderDownY;

/// Every object of the tree that carries a collider goes on `layer`.
void PutCollidersOnLayer(GameObject& object, int layer) {
  if (object.GetComponent<engine::Collider>()) object.SetLayer(layer);
  for (engine::Transform* child : object.transform().children())
    PutCollidersOnLayer(child->gameObject(), layer);
}

/// An enemy template: the kind's factory, then its colliders on the enemy layer.
engine::Template EnemyTemplate(const std::string& name, std::function<void(GameObject&)> build) {
  return engine::Template(name, [build = std::move(build)](GameObject& root) {
    build(root);
    PutCollidersOnLayer(root, EnemyLayers::Enemy);
  });
}

GameObject& Part(GameObject& parent, const std::string& name, Vec3 at) {
  GameObject& part = parent.world().CreateObject(name, &parent.transform());
  part.transform().SetLocalPosition(at);
  return part;
}

/// A part on its own object, at the part's place under `parent`.
GameObject& Part(GameObject& parent, const std::string& name, const PartLook& look) {
  return Part(parent, name, look.at);
}

/// `part` drawn on `object` in material `material`; parts without their own colour take `kind`'s.
template <class Renderer = engine::MeshRenderer>
Renderer& Draw(GameObject& object, const PartLook& part, const std::string& material,
               Color kind = Color::White(), Vec3 offset = Vec3(0)) {
  auto& renderer =
      object.AddComponent<Renderer>(part.shape, part.size, Material{material, part.ColorFor(kind), false});
  renderer.SetOffset(part.offset + offset);
  return renderer;
}

/// `at` mirrored to the left (side -1) or kept on the right (side 1).
Vec3 Side(Vec3 at, float side) {
  return {at.x * side, at.y, at.z};
}

/// The muzzle of a gun or barrel drawn as `part`: just beyond its far end.
Vec3 MuzzleOf(const PartLook& part) {
  return Vec3(0, 0, part.size.z * 0.5f + kMuzzleGap);
}

engine::ParticleSettings MuzzleFlash() {
  return engine::ParticleSettings::Burst(6, 0.12f, 4, 0.15f, {1, 0.9f, 0.4f, 1}, {1, 0.5f, 0, 0});
}
engine::ParticleSettings Sparks() {
  return engine::ParticleSettings::Burst(10, 0.3f, 3, 0.1f, {1, 0.8f, 0.3f, 1}, {0.6f, 0.2f, 0, 0});
}
engine::ParticleSettings Explosion() {
  return engine::ParticleSettings::Burst(50, 0.8f, 6, 0.6f, {1, 0.6f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 0});
}

/// An effect on a child of `owner` and the emitter on `owner` that plays it there.
ParticleEmitter& Effect(GameObject& owner, const std::string& name, Vec3 at,
                        const engine::ParticleSettings& look) {
  GameObject& holder = Part(owner, name, at);
  auto& system = holder.AddComponent<engine::ParticleSystem>(look);
  auto& emitter = owner.AddComponent<ParticleEmitter>();
  emitter.particle = system;
  emitter.startLocalPosition = at;
  return emitter;
}

EnemyAgent& Walker(GameObject& root, float speed, float radius) {
  auto& navAgent = root.AddComponent<engine::NavMeshAgent>();
  navAgent.SetRadius(radius);
  navAgent.SetSpeed(speed);
  navAgent.SetAcceleration(speed * 4);
  auto& walker = root.AddComponent<EnemyAgent>();
  walker.agent = navAgent;
  walker.speed = speed;
  return walker;
}

engine::Animator& Controller(GameObject& root, std::initializer_list<const char*> bools, bool speed = true,
                             bool attackTrigger = false) {
  auto& animator = root.AddComponent<engine::Animator>();
  for (const char* name : bools)
    animator.AddParameter(name, engine::AnimatorParameterType::Bool);
  if (speed) animator.AddParameter(EnemyAnimatorParams::kSpeed, engine::AnimatorParameterType::Float);
  if (attackTrigger)
    animator.AddParameter(EnemyAnimatorParams::kAttack, engine::AnimatorParameterType::Trigger);
  return animator;
}

/// How a person carries its arms: swinging as it walks, held forward (a gun, clubs), or none of the
/// person's own (a ragdoll's arms stand in).
enum class Arms { Swinging, Forward, None };
constexpr float kArmsForwardPitch = -70;
constexpr float kClubLean = 30;

/// Legs that swing as the person walks, and arms as `arms` says.
void Limbs(GameObject& root, const EnemyLooks::Person& look, const std::string& name, Color color, Arms arms,
           std::optional<Color> trousers) {
  PartLook legLook = look.leg;
  if (trousers) legLook.color = trousers;
  auto& walk = root.AddComponent<LimbSwing>();
  walk.swing = look.swing;
  walk.strideLength = look.stride;
  for (float side : {-1.0f, 1.0f}) {
    GameObject& leg = Part(root, side < 0 ? "LegLeft" : "LegRight", Side(look.leg.at, side));
    Draw(leg, legLook, name + "Leg", color);
    walk.limbs.push_back({leg.transform(), side, 0});
    if (arms == Arms::None) continue;
    GameObject& arm = Part(root, side < 0 ? "ArmLeft" : "ArmRight", Side(look.arm.at, side));
    Draw(arm, look.arm, name + "Arm", color);
    if (arms == Arms::Swinging)
      walk.limbs.push_back({arm.transform(), -side * 0.8f, 0});
    else
      arm.transform().SetLocalEulerAngles({kArmsForwardPitch, 0, 0});
  }
}

/// A grabbable person: target, capsule collider, body, head and limbs. People carry no rigid body: every
/// trigger they must meet (tentacles, the creature, bullets) has one, and colliders without a body stay out
/// of the broadphase queries, which matters with hundreds of people crowding the creature.
TentacleTarget& Person(GameObject& root, const EnemyLooks::Person& look, const std::string& name, Color color,
                       Arms arms, std::optional<Color> trousers = std::nullopt) {
  auto& target = root.AddComponent<TentacleTarget>();
  auto& collider = root.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(kPersonRadius);
  collider.SetHeight(kPersonHeight);
  collider.SetCenter(Vec3(0, kPersonHeight * 0.5f, 0));
  // The shapes that never move on their own sit on the root (renderers carry their offsets): fewer objects
  // per enemy keeps hundreds of them cheap.
  Draw<engine::SkinnedMeshRenderer>(root, look.body, name, color);
  Draw(root, look.head, name + "Head", color);
  Limbs(root, look, name, color, arms, trousers);
  return target;
}

struct Gun {
  GameObject* object = nullptr;
  engine::Transform* muzzle = nullptr;
  ParticleEmitter* flash = nullptr;
};

/// A gun under `pivot`: the gun object, a model inside it that recoils, a muzzle with its flash.
Gun MakeGun(GameObject& pivot, EnemyShooting& shooter, const std::string& name, const PartLook& look,
            bool recoils) {
  Gun gun;
  gun.object = &Part(pivot, name, Vec3(0));
  GameObject& model = Part(*gun.object, name + "Model", Vec3(0));
  Draw(model, look, name);
  if (recoils) {
    auto& recoil = model.AddComponent<WeaponRecoil>();
    recoil.enemyShooting = shooter;
    recoil.recoilPosition = Vec3(0, 0, -0.15f);
  }
  GameObject& muzzle = Part(model, name + "Muzzle", MuzzleOf(look));
  gun.muzzle = &muzzle.transform();
  gun.flash = &Effect(muzzle, "MuzzleFlash", Vec3(0), MuzzleFlash());
  return gun;
}

struct SoldierParts {
  TentacleTarget* body = nullptr;
  engine::SkinnedMeshRenderer* armour = nullptr;
  GameObject* pivot = nullptr;
  Gun gun;
};

/// Everything a soldier and a paratrooper share; `shooter` is already on the root.
SoldierParts BuildSoldier(GameObject& root, EnemyShooting& shooter, const SoldierSettings& settings,
                          const EnemyLooks& looks, bool agentEnabled) {
  SoldierParts parts;
  shooter.enemyType = settings.enemyType;
  shooter.shot = settings.shot;
  parts.body = &Person(root, looks.person, settings.name, settings.color, Arms::Forward);
  shooter.tentacleTarget = *parts.body;
  EnemyAgent& walker = Walker(root, settings.speed, 0.4f);
  walker.agent->SetEnabled(agentEnabled);
  shooter.agent = walker;
  shooter.animator = Controller(
      root, {EnemyAnimatorParams::kShooting, EnemyAnimatorParams::kMoving, EnemyAnimatorParams::kOnLadder});
  // A helmet tells soldiers from civilians at a glance.
  Draw(root, looks.soldier.helmet, settings.name + "Helmet", settings.color);

  parts.pivot = &Part(root, "WeaponPivot", looks.soldier.gunPivot);
  parts.pivot->transform().SetLocalEulerAngles(settings.walkRot);
  auto& rotator = parts.pivot->AddComponent<WeaponRotator>();
  rotator.weaponTransform = parts.pivot->transform();
  rotator.enemyShooting = shooter;
  rotator.attackRot = settings.attackRot;
  parts.gun = MakeGun(*parts.pivot, shooter, "Gun", looks.soldier.gun, true);
  shooter.shotPosition = *parts.gun.muzzle;
  shooter.shotParticle = *parts.gun.flash;

  shooter.shotSound =
      root.AddComponent<engine::AudioSource>(std::make_shared<engine::AudioClip>("Shot", 0.2f));
  return parts;
}

}  // namespace

engine::Template EnemyTemplates::Civilian(const CivilianSettings& settings, const EnemyLooks& looks) {
  // Each civilian the template makes wears the next outfit, so a crowd is mixed.
  auto made = std::make_shared<size_t>(0);
  return EnemyTemplate(settings.name, [settings, looks, made](GameObject& root) {
    Color shirt = settings.color;
    std::optional<Color> trousers;
    if (settings.outfits && !looks.civilian.outfits.empty()) {
      const EnemyLooks::Outfit& outfit = looks.civilian.outfits[(*made)++ % looks.civilian.outfits.size()];
      shirt = outfit.shirt;
      trousers = outfit.trousers;
    }
    auto& civilian = root.AddComponent<EnemyRunaway>();
    civilian.enemyType = EnemyType::Runaway;
    civilian.runawayDistance = settings.runawayDistance;
    civilian.destroyDistance = settings.destroyDistance;
    civilian.chaoticMovement = settings.chaoticMovement;
    civilian.agent = Walker(root, settings.speed, 0.4f);
    civilian.tentacleTarget = Person(root, looks.person, settings.name, shirt,
                                     settings.ragdoll ? Arms::None : Arms::Swinging, trousers);
    // Several looks, one worn at a time (a cap, hair, a backpack), each with the controller that drives
    // it. They sit over the outfit and leave its shirt in view. Without any, one bare look keeps the
    // controller.
    auto& wardrobe = root.AddComponent<RandomSkinActivator>();
    wardrobe.enemyRunaway = civilian;
    const size_t lookCount = std::max<size_t>(1, looks.civilian.wardrobe.size());
    for (size_t i = 0; i < lookCount; ++i) {
      GameObject& worn = Part(root, "Look" + std::to_string(i), Vec3(0));
      if (i < looks.civilian.wardrobe.size()) {
        const PartLook& look = looks.civilian.wardrobe[i];
        Draw(Part(worn, "Worn", look), look, settings.name + "Look" + std::to_string(i));
      }
      Controller(worn, {EnemyAnimatorParams::kMoving});
      wardrobe.skins.emplace_back(worn);
    }
    civilian.SetAnimator(wardrobe.skins.front()->GetComponent<engine::Animator>());
    civilian.movementTarget = Part(root, "FleePoint", Vec3(0)).transform();
    if (!settings.ragdoll) return;
    auto& ragdoll = root.AddComponent<RagdollCharacter>();
    for (float side : {-1.0f, 1.0f}) {
      GameObject& arm = Part(root, side < 0 ? "ArmLeft" : "ArmRight", Side(looks.civilian.arm.at, side));
      Draw(arm, looks.civilian.arm, settings.name + "Arm", shirt);
      ragdoll.rbs.emplace_back(arm.AddComponent<engine::Rigidbody>());
    }
    auto& activator = root.AddComponent<RagdollActivator>();
    activator.ragdollCharacter = ragdoll;
    activator.tentacleTarget = civilian.tentacleTarget;
  });
}

engine::Template EnemyTemplates::Soldier(const SoldierSettings& settings, const EnemyLooks& looks) {
  return EnemyTemplate(settings.name, [settings, looks](GameObject& root) {
    BuildSoldier(root, root.AddComponent<EnemyShooting>(), settings, looks, true);
  });
}

engine::Template EnemyTemplates::HeavySoldier(const SoldierSettings& settings, const EnemyLooks& looks) {
  return EnemyTemplate(settings.name, [settings, looks](GameObject& root) {
    auto& shooter = root.AddComponent<EnemyShooting>();
    SoldierParts parts = BuildSoldier(root, shooter, settings, looks, true);
    const EnemyLooks::HeavySoldier& heavy = looks.heavySoldier;

    // Armour: a shell over the body, taken off by grabbing the chest plate.
    GameObject& shell = Part(root, "ArmorMesh", heavy.armourShell);
    auto& armour =
        Draw<engine::SkinnedMeshRenderer>(shell, heavy.armourShell, settings.name + "Armor", settings.color);
    GameObject& plate = Part(root, "Armor", heavy.armourPlate);
    auto& armourTarget = plate.AddComponent<TentacleTarget>();
    armourTarget.countAsHuman = false;
    plate.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
    Draw(plate, heavy.armourPlate, settings.name + "Plate", settings.color);
    // Broad shoulders set the heavy soldier apart at a glance.
    for (float side : {-1.0f, 1.0f}) {
      Draw(root, heavy.shoulderPad, settings.name + "Shoulder", settings.color,
           Side(heavy.shoulderPad.at, side));
    }
    auto& deactivator = root.AddComponent<ArmorMeshDeactivator>();
    deactivator.armorTentacleTarget = armourTarget;
    deactivator.armorRenderer = armour;
    deactivator.grabParticle = Effect(root, "ArmorPuff", Vec3(0, 1, 0), Sparks());

    // The first gun can be grabbed; the soldier then draws a heavier second one.
    auto& gunTarget = parts.gun.object->AddComponent<TentacleTarget>();
    gunTarget.countAsHuman = false;
    parts.gun.object->AddComponent<engine::BoxCollider>().SetSize(Vec3(0.25f, 0.25f, 0.8f));
    Gun second = MakeGun(*parts.pivot, shooter, "SecondGun", heavy.secondGun, false);
    second.object->SetActive(false);
    auto& swapper = root.AddComponent<WeaponSwapper>();
    swapper.weaponTarget = gunTarget;
    swapper.enemyShooting = shooter;
    swapper.secondaryWeaponShotPeriod = settings.secondaryWeaponShotPeriod;
    swapper.secondaryWeapon = *second.object;
    swapper.secondWeaponShotPosition = *second.muzzle;
    swapper.secondWeaponShotParticle = *second.flash;

    // Taken last first: the gun, then the armour, then the soldier.
    auto& grabOrder = root.AddComponent<MultipleTentacleTarget>();
    grabOrder.tentacleTargets = {*parts.body, armourTarget, gunTarget};
  });
}

engine::Template EnemyTemplates::Paratrooper(const SoldierSettings& settings, const EnemyLooks& looks) {
  return EnemyTemplate(settings.name, [settings, looks](GameObject& root) {
    auto& trooper = root.AddComponent<EnemyParatrooper>();
    BuildSoldier(root, trooper, settings, looks, false);
    const EnemyLooks::Paratrooper& look = looks.paratrooper;
    Draw(root, look.pack, settings.name + "Pack", settings.color, look.pack.at);
    // The canopy opens over the pack on the way down.
    GameObject& canopy = Part(root, "Canopy", look.canopy.at);
    Draw(canopy, look.canopy, settings.name + "Canopy", settings.color);
    const Vec3 pack = look.pack.at + look.pack.offset;
    for (float x : {-1.0f, 1.0f}) {
      for (float z : {-1.0f, 1.0f}) {
        // Each cord runs from the pack up to the canopy's rim.
        const Vec3 rim(look.cord.at.x * x, 0, look.cord.at.z * z);
        const Vec3 from = pack - look.canopy.at;
        GameObject& cord = Part(canopy, "Cord", (from + rim) * 0.5f);
        const Vec3 along = rim - from;
        PartLook line = look.cord;
        line.size.y = glm::length(along);
        cord.transform().SetLocalRotation(engine::Quat(Vec3(0, 1, 0), glm::normalize(along)));
        Draw(cord, line, settings.name + "Cord", settings.color);
      }
    }
    auto& parachute = root.AddComponent<Parachute>();
    parachute.paratrooper = trooper;
    parachute.canopy = canopy;
  });
}

engine::Template EnemyTemplates::Melee(const MeleeSettings& settings, const EnemyLooks& looks) {
  return EnemyTemplate(settings.name, [settings, looks](GameObject& root) {
    auto& fighter = root.AddComponent<EnemyMelee>();
    fighter.enemyType = EnemyType::Melee;
    fighter.attackPeriod = settings.attackPeriod;
    fighter.agent = Walker(root, settings.speed, 0.4f);
    fighter.tentacleTarget = Person(root, looks.person, settings.name, settings.color, Arms::Forward);
    fighter.animator = Controller(root, {EnemyAnimatorParams::kMoving}, true, true);
    fighter.hitParticle = Effect(root, "HitSparks", Vec3(0, 1.1f, 0.6f), Sparks());
    auto& reach = root.AddComponent<engine::SphereCollider>();
    reach.SetIsTrigger(true);
    reach.SetRadius(settings.reach);
    reach.SetCenter(Vec3(0, 0.9f, 0.3f));
    // A club raised in each fist, leaning forward and out, so the weapon reads from above.
    for (float side : {-1.0f, 1.0f}) {
      GameObject& club = Part(root, side < 0 ? "ClubLeft" : "ClubRight", Side(looks.melee.club.at, side));
      club.transform().SetLocalEulerAngles(Vec3(kClubLean, 0, -side * kClubLean * 0.5f));
      Draw(club, looks.melee.club, settings.name + "Club", settings.color);
    }
  });
}

engine::Template EnemyTemplates::Car(const CarSettings& settings, const EnemyLooks& looks) {
  return EnemyTemplate(settings.name, [settings, looks](GameObject& root) {
    const EnemyLooks::Car& look = looks.car;
    auto& car = root.AddComponent<EnemyCar>();
    car.enemyType = EnemyType::Car;
    car.shot = settings.shot;
    car.agent = Walker(root, settings.speed, 1.0f);

    auto& cabin = root.AddComponent<TentacleTarget>();
    // The body that falls free when the cabin is grabbed; off until then, so that a hundred cars driving
    // through a crowd add no broadphase queries.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetEnabled(false);
    auto& hull = root.AddComponent<engine::BoxCollider>();
    hull.SetSize(Vec3(1.8f, 1.2f, 3.2f));
    hull.SetCenter(Vec3(0, 0.6f, 0));
    car.tentacleTargetCabin = cabin;
    Draw(root, look.hull, settings.name, settings.color);
    Draw(root, look.cabin, settings.name + "Cabin", settings.color);
    // The wheel's `at` places the front right one; the others mirror it. Each rolls as the car drives.
    auto& roll = root.AddComponent<WheelSpin>();
    roll.radius = look.wheel.size.x * 0.5f;
    // The tyre's axis (the cylinder's y) turned onto the axle.
    roll.restRotation = engine::math::FromEuler(Vec3(0, 0, 90));
    for (float x : {-1.0f, 1.0f}) {
      for (float z : {-1.0f, 1.0f}) {
        const Vec3 at = look.wheel.at;
        GameObject& wheel = Part(root, "Wheel", Vec3(at.x * x, at.y, at.z * z));
        wheel.transform().SetLocalRotation(roll.restRotation);
        Draw(wheel, look.wheel, "Wheel", settings.color);
        // On the outer face: the rest rotation turns the tyre's -y outward on the right.
        Draw(wheel, look.hub, "WheelHub", settings.color,
             Vec3(0, -x * (look.wheel.size.y + look.hub.size.y) * 0.5f, 0));
        roll.wheels.emplace_back(wheel.transform());
      }
    }

    GameObject& platform = Part(root, "Platform", look.platform);
    auto& platformTarget = platform.AddComponent<TentacleTarget>();
    platformTarget.countAsHuman = false;
    auto& platformBox = platform.AddComponent<engine::BoxCollider>();
    platformBox.SetSize(Vec3(1.6f, 0.3f, 1.2f));
    Draw(platform, look.platform, settings.name + "Platform", settings.color);
    car.tentacleTargetPlatform = platformTarget;

    GameObject& turret = Part(platform, "Turret", look.turret);
    Draw(turret, look.turret, settings.name + "Turret", settings.color);
    car.weaponTransform = turret.transform();
    GameObject& barrel = Part(turret, "Barrel", look.barrel);
    Draw(barrel, look.barrel, settings.name + "Barrel", settings.color);
    car.weaponModel = barrel;
    GameObject& muzzle = Part(barrel, "Muzzle", MuzzleOf(look.barrel));
    car.shotPosition = muzzle.transform();
    car.shotParticle = Effect(muzzle, "MuzzleFlash", Vec3(0), MuzzleFlash());

    auto& explosion = root.AddComponent<ExplosionOnGrab>();
    explosion.cabinTentacleTarget = cabin;
    explosion.explosion = Effect(root, "Explosion", Vec3(0, 1, 0), Explosion());
    auto& falls = root.AddComponent<RBActivator>();
    falls.tentacleTarget = cabin;
    falls.physicsBody = body;
    falls.weaponTentacleTarget = platformTarget;
    falls.boxCollider = platformBox;
  });
}

engine::Template EnemyTemplates::Helicopter(const HelicopterSettings& settings,
                                            const engine::Template& paratrooper, const EnemyLooks& looks) {
  return EnemyTemplate(settings.name, [settings, paratrooper, looks](GameObject& root) {
    const EnemyLooks::Helicopter& look = looks.helicopter;
    auto& helicopter = root.AddComponent<HelicopterEnemy>();
    helicopter.enemyType = EnemyType::Helicopter;
    helicopter.stopDistance = settings.stopDistance;
    helicopter.spawnPeriod = settings.spawnPeriod;
    helicopter.enemyToSpawn = paratrooper;
    helicopter.brokenHelicopter = HelicopterWreck(looks);
    EnemyAgent& walker = Walker(root, settings.speed, 1.0f);
    helicopter.agent = walker;
    // The detector on the creature (which has the body the contact needs) meets this volume under it.
    auto& shadow = root.AddComponent<engine::SphereCollider>();
    shadow.SetRadius(1.5f);
    shadow.SetCenter(Vec3(0, 1, 0));

    GameObject& body = Part(root, "Body", Vec3(0, settings.flightHeight, 0));
    Draw(body, look.body, settings.name, settings.color);
    Draw(Part(body, "Tail", look.tail), look.tail, settings.name + "Tail", settings.color);
    // The rotors turn slowly as a whole; their blades spin fast inside them.
    auto rotor = [&](const char* name, const PartLook& blade, Vec3 axis, bool crossed) {
      GameObject& hub = Part(body, name, blade);
      hub.AddComponent<Rotate>();
      GameObject& blades = Part(hub, std::string(name) + "Blades", Vec3(0));
      auto& spin = blades.AddComponent<Spin>();
      spin.axis = axis;
      spin.degreesPerSecond = look.bladeSpin;
      Draw(blades, blade, "Rotor", settings.color);
      if (!crossed) return;
      GameObject& second = Part(blades, "Cross", Vec3(0));
      second.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
      Draw(second, blade, "Rotor", settings.color);
    };
    rotor("Rotor", look.rotor, Vec3(0, 1, 0), true);
    rotor("TailRotor", look.tailRotor, Vec3(1, 0, 0), false);
    helicopter.helicopterModelTransform = body.transform();

    // The rope ladder hangs from a mount of its own, so that lowered by the helicopter it reaches the
    // ground from any flight height; it is seen only below the body (LadderReel).
    GameObject& mount = Part(root, "LadderMount", Vec3(0, kLadderMountHeight, 0));
    GameObject& ladder = Part(mount, "Ladder", Vec3(0));
    auto& reel = ladder.AddComponent<LadderReel>();
    reel.top = body.transform();
    reel.topGap = kLadderTopGap;
    reel.rungSpacing = look.rungSpacing;
    for (float side : {-1.0f, 1.0f}) {
      GameObject& rail = Part(ladder, "Rail", Side(look.rail.at, side));
      reel.rails.emplace_back(Draw(rail, look.rail, "Ladder", settings.color));
    }
    const int rungCount = static_cast<int>(std::ceil(kLadderMountHeight / look.rungSpacing));
    for (int i = 0; i < rungCount; ++i) {
      GameObject& rung = Part(ladder, "Rung", Vec3(0, (static_cast<float>(i) + 0.5f) * look.rungSpacing, 0));
      reel.rungs.emplace_back(Draw(rung, look.rung, "Ladder", settings.color));
    }
    helicopter.ladderTransform = ladder.transform();
    helicopter.spawnPosition =
        Part(ladder, "SpawnPosition", Vec3(0, EnemyParatrooper::kDescentHeight, 0.3f)).transform();
    helicopter.explosion = Effect(body, "Explosion", Vec3(0), Explosion());
  });
}

engine::Template EnemyTemplates::HelicopterWreck(const EnemyLooks& looks) {
  return engine::Template("HelicopterWreck", [looks](GameObject& root) {
    root.AddComponent<engine::Rigidbody>();  // falls to the ground
    Draw(root, looks.wreck.hull, "Wreck");
    Draw(Part(root, "Smoke", looks.wreck.smoke), looks.wreck.smoke, "Smoke");
  });
}

engine::Template EnemyTemplates::Bullet(const EnemyLooks& looks) {
  return engine::Template(game::Bullet::kPoolTag, [looks](GameObject& root) {
    auto& bullet = root.AddComponent<game::Bullet>();
    root.SetLayer(EnemyLayers::Bullet);
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(0.2f);
    GameObject& model = Part(root, "Model", Vec3(0));
    auto& shell = Draw(model, looks.bullet.shell, "Bullet");
    // The bullet glows: drawn at full colour whatever the light.
    shell.SetMaterial(Material{"Bullet", shell.material().color, true});
    bullet.model = model.transform();
    // The trail streams behind the model (whose forward points back along the flight).
    GameObject& trail = Part(model, "Trail", looks.bullet.trail);
    Draw(trail, looks.bullet.trail, "BulletTrail");
    trail.SetActive(false);
    bullet.trail = trail;
    bullet.hitParticle = Effect(root, "HitSparks", Vec3(0), Sparks());
  });
}

std::shared_ptr<Pool> EnemyTemplates::PoolOf(const engine::Template& source) {
  auto pool = std::make_shared<Pool>();
  pool->sourceObject = source;
  return pool;
}

}  // namespace game
