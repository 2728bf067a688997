/*
 * Builds the whole creature in code: the player object with its gameplay components, one child
 * object per skin, the follow camera, the sounds and the health bar. Build corrects the settings,
 * then runs the steps inside one Construct call so that nothing wakes half wired. The steps share
 * the rig's members and depend on their order: BuildRoot fills root and skinChanger, BuildSkins
 * hangs the skins under that root and gives the list to the changer, and BuildCamera follows the
 * root. The returned rig holds references to the parts made.
 */
#include "game/scenes/creature_rig.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/creature/audio_manager.h"
#include "game/creature/camera_framing.h"
#include "game/creature/camera_movement.h"
#include "game/creature/death_animation.h"
#include "game/creature/eye_blink.h"
#include "game/creature/eyes_rotation.h"
#include "game/creature/framerate_lock.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacle.h"
#include "game/creature/tentacles_manager.h"
#include "game/creature/vibration_manager.h"
#include "game/framework/tags.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/tentacle_rig.h"
#include "game/shared/particle_emitter.h"
#include "game/ui/hud/health_view.h"

namespace game {

using engine::Color;
using engine::Material;
using engine::PrimitiveShape;
using engine::Vec3;

namespace {

// Used both for the place of the particle object and for the emitter's startLocalPosition, which
// have to agree.
constexpr Vec3 kBloodOffset{0, 1, 0};

// BuildSkins indexes the looks with the rig's own count, so a difference between the two would
// read past the array or leave looks out.
static_assert(CreatureRig::kSkinCount == CreatureLooks::kSkinCount);

// Returns a corrected copy and logs a warning for each value raised. The starting count is fixed
// before the count per skin is compared with it: 0 and 0 become 1 and 1, while a start of 4 with 2
// per skin becomes 4 and 4.
CreatureSettings Checked(CreatureSettings settings) {
  if (settings.boneCount < 2) {
    engine::Log::Warning("creature: a tentacle needs at least 2 bones; using 2");
    settings.boneCount = 2;
  }
  if (settings.defaultTentacleCount < 1) {
    engine::Log::Warning("creature: the creature starts with at least 1 tentacle; using 1");
    settings.defaultTentacleCount = 1;
  }
  if (settings.tentacleCount < settings.defaultTentacleCount) {
    engine::Log::Warning("creature: fewer tentacles per skin than the starting count; using " +
                         std::to_string(settings.defaultTentacleCount));
    settings.tentacleCount = settings.defaultTentacleCount;
  }
  return settings;
}

engine::GameObject& Part(engine::World& world, const std::string& name, engine::Transform& parent, Vec3 at) {
  engine::GameObject& part = world.CreateObject(name, &parent);
  part.transform().SetLocalPosition(at);
  return part;
}

}  // namespace

CreatureRig CreatureRig::Build(engine::World& world, const CreatureSettings& requested,
                               engine::Joystick* joystick, engine::Transform* hud,
                               const CreatureLooks& looks) {
  CreatureSettings settings = Checked(requested);
  CreatureRig rig;
  // Wired completely before anything wakes: the skin changer picks its look in Awake.
  world.Construct([&] {
    // Settled before BuildRoot, which copies the reference into PlayerMovement. Without a joystick
    // from the caller the rig makes its own, so the movement has one either way.
    if (joystick) {
      rig.joystick = joystick;
    } else {
      rig.joystick = world.CreateObject("Joystick").AddComponent<engine::Joystick>();
    }
    rig.BuildRoot(world, settings);
    rig.BuildSkins(world, settings, looks);
    rig.BuildCamera(world, settings);
    rig.BuildAudio(world, settings);
    rig.vibration = world.CreateObject("VibrationManager").AddComponent<VibrationManager>();
    world.CreateObject("FramerateLock").AddComponent<FramerateLock>();
    rig.BuildHealthBar(world, hud);
  });
  return rig;
}

void CreatureRig::BuildRoot(engine::World& world, const CreatureSettings& settings) {
  engine::GameObject& player = world.CreateObject("Player");
  player.SetTag(std::string(Tags::Player));
  player.transform().SetPosition(settings.position);
  root = player;

  // Added first because the movement, eyes, tentacles, health, blink and death components all take
  // a reference to it. Its skin list is still empty here and is filled at the end of BuildSkins.
  skinChanger = player.AddComponent<PlayerSkinChanger>();
  auto& move = player.AddComponent<PlayerMovement>();
  move.moveSpeed = settings.moveSpeed;
  move.headRotateSpeed = settings.headRotateSpeed;
  move.tentaclesRotateSpeed = settings.tentaclesRotateSpeed;
  move.idleMovementLimits = settings.idleMovementLimits;
  move.joystick = joystick;
  move.skinChanger = skinChanger;
  movement = move;

  auto& eyes = player.AddComponent<EyesRotation>();
  eyes.movement = movement;
  eyes.skinChanger = skinChanger;

  // An empty child object that only marks a place; the tentacles manager gets it as its
  // eatPosition. Being a child of the player, it moves with it.
  mouth = Part(world, "Mouth", player.transform(), settings.mouthOffset).transform();
  auto& manager = player.AddComponent<TentaclesManager>();
  manager.skinChanger = skinChanger;
  manager.eatPosition = mouth;
  manager.defaultTentacleCount = settings.defaultTentacleCount;
  tentacles = manager;

  engine::ParticleSettings spray;
  spray.duration = 0.3f;
  spray.looping = false;
  spray.playOnAwake = false;
  // No steady emission and no play on awake: nothing is seen until the system is played, and then
  // it gives a single burst of 25. The end colour has zero alpha, so the drops fade out within
  // their 0.6 lifetime.
  spray.emissionRate = 0;
  spray.burstCount = 25;
  spray.lifetime = 0.6f;
  spray.startSpeed = 3;
  spray.startSize = 0.15f;
  spray.startColor = {0.8f, 0.05f, 0.05f, 1};
  spray.endColor = {0.4f, 0, 0, 0};
  spray.gravity = 9.81f;
  auto& bloodSystem =
      Part(world, "Blood", player.transform(), kBloodOffset).AddComponent<engine::ParticleSystem>(spray);
  auto& emitter = player.AddComponent<ParticleEmitter>();
  // Health is given this emitter, not the particle system itself, so the emitter has to be
  // complete before Health is wired below.
  emitter.particle = bloodSystem;
  emitter.startLocalPosition = kBloodOffset;
  blood = emitter;

  auto& hp = player.AddComponent<Health>();
  hp.currentHealth = settings.health;
  hp.bloodParticles = blood;
  hp.skinChanger = skinChanger;
  health = hp;

  // Looks only: the blink now and then, and the remains left on death.
  player.AddComponent<EyeBlink>().skinChanger = skinChanger;
  auto& death = player.AddComponent<DeathAnimation>();
  death.health = hp;
  death.skinChanger = skinChanger;
  // The same radius and height shape the collider and the visible body, so the remains match the
  // creature's size.
  death.bodyRadius = settings.bodyRadius;
  death.bodyHeight = settings.bodyHeight;

  // Kinematic, so forces and gravity do not move the body; its position is set by code.
  player.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  auto& body = player.AddComponent<engine::CapsuleCollider>();
  body.SetRadius(settings.bodyRadius);
  body.SetHeight(settings.bodyHeight);
  // Raised by half the height so that the capsule stands on the object's origin: with a height of
  // 2 it reaches from 0 to 2.
  body.SetCenter(Vec3(0, settings.bodyHeight * 0.5f, 0));
}

void CreatureRig::BuildSkins(engine::World& world, const CreatureSettings& settings,
                             const CreatureLooks& looks) {
  const Material blink{"Blink", Color::White(), true};
  for (int index = 0; index < kSkinCount; ++index) {
    const CreatureLooks::Skin& look = looks.skins[static_cast<size_t>(index)];
    // The index serves as SkinType, as the place in the looks and as the place in the skins list,
    // so the three orders must stay the same.
    auto type = static_cast<SkinType>(index);
    std::string lookName(ToString(type));
    engine::GameObject& object = world.CreateObject("Skin" + lookName, &root->transform());
    auto& skin = object.AddComponent<Skin>();
    skin.skinType = type;
    skin.blinkMaterial = blink;

    engine::GameObject& body = Part(world, "Body", object.transform(), Vec3(0));
    // Full extents, not radii: radius 0.5 and height 2 give 1 x 2 x 1.
    Vec3 bodySize(settings.bodyRadius * 2, settings.bodyHeight, settings.bodyRadius * 2);
    auto& renderer = body.AddComponent<engine::SkinnedMeshRenderer>(PrimitiveShape::Capsule, bodySize,
                                                                    Material{lookName, look.body, false});
    // The same lift as the collider's centre, so the drawn body and the physical one cover each
    // other.
    renderer.SetOffset(Vec3(0, settings.bodyHeight * 0.5f, 0));
    skin.renderer = renderer;

    engine::GameObject& head =
        Part(world, "Head", object.transform(), Vec3(0, settings.bodyHeight * 0.9f, 0));
    // The head is 1.6 radii across and its centre sits at 90% of the body's height. With radius
    // 0.5 and height 2 that is a sphere of 0.8 at 1.8, so it rises a little above the body.
    head.AddComponent<engine::MeshRenderer>(PrimitiveShape::Sphere, Vec3(settings.bodyRadius * 1.6f),
                                            Material{lookName + "Head", look.body, false});
    skin.headTransform = head.transform();
    for (float side : {-1.0f, 1.0f}) {
      const PartLook& eyeLook = looks.eye;
      // One authored eye serves both sides: x is mirrored by the sign, and z is moved forward by
      // 0.7 of the body radius. The head's own radius is 0.8 of it, so the authored z decides how
      // far the eye stands out.
      Vec3 at(eyeLook.at.x * side, eyeLook.at.y, eyeLook.at.z + settings.bodyRadius * 0.7f);
      engine::GameObject& eye = Part(world, side < 0 ? "EyeLeft" : "EyeRight", head.transform(), at);
      eye.AddComponent<engine::MeshRenderer>(eyeLook.shape, eyeLook.size,
                                             Material{"Eye", eyeLook.ColorFor(Color::White()), false})
          .SetOffset(eyeLook.offset);
      // The eyes look away from their forward axis (EyesRotation), so the pupil sits on their -z side and
      // they start turned to face ahead.
      eye.AddComponent<engine::MeshRenderer>(looks.pupil.shape, looks.pupil.size,
                                             Material{"Pupil", looks.pupil.ColorFor(Color::White()), false})
          .SetOffset(eyeLook.offset + looks.pupil.offset);
      eye.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
      // The left eye goes in first, as the loop starts at -1.
      skin.eyes.emplace_back(eye.transform());
    }

    engine::GameObject& ring = Part(world, "Tentacles", object.transform(), Vec3(0, settings.ringHeight, 0));
    skin.tentaclesTransform = ring.transform();
    const Material tentacleLook{lookName + "Tentacle", look.tentacles, false};
    // Each skin gets its own full ring of tentacles. Checked has made sure there are at least as
    // many as the starting count, so the manager's defaultTentacleCount can be met by whichever
    // skin is worn.
    for (int i = 0; i < settings.tentacleCount; ++i) {
      skin.tentacles.emplace_back(
          TentacleRig::Build(world, ring.transform(), settings, i, tentacleLook, looks.tentacle));
    }
    skins.emplace_back(skin);
  }
  // Handed over once the list is complete. This still happens inside Construct, so the changer
  // finds the skins when it wakes.
  skinChanger->skins = skins;
}

void CreatureRig::BuildCamera(engine::World& world, const CreatureSettings& settings) {
  engine::GameObject& object = world.CreateObject("Main Camera");
  object.SetTag("MainCamera");
  // Starts at the same offset that CameraMovement keeps from its target, so the camera has no
  // distance to catch up when the scene opens.
  object.transform().SetPosition(settings.position + settings.cameraOffset);
  object.transform().LookAt(settings.position);
  camera = object.AddComponent<engine::Camera>();
  object.AddComponent<engine::CameraShake>();
  // Takes the new camera's own field of view as the landscape value, so the camera must be added
  // before this line.
  object.AddComponent<CameraFraming>().landscapeFieldOfView = camera->fieldOfView();
  auto& follow = object.AddComponent<CameraMovement>();
  follow.target = root->transform();
  follow.offset = settings.cameraOffset;
  follow.smoothTime = settings.cameraSmoothTime;
  cameraMovement = follow;
}

void CreatureRig::BuildAudio(engine::World& world, const CreatureSettings& settings) {
  engine::GameObject& object = world.CreateObject("AudioManager");
  auto& manager = object.AddComponent<AudioManager>();
  // Makes one child object with its own source for each sound. Settings made on one source, such
  // as the grab pitch below, therefore leave the others as they are.
  auto source = [&](const char* name, float length) {
    engine::GameObject& holder = world.CreateObject(name, &object.transform());
    return engine::Ref<engine::AudioSource>(
        holder.AddComponent<engine::AudioSource>(std::make_shared<engine::AudioClip>(name, length)));
  };
  manager.victorySound = source("VictorySound", 2.0f);
  manager.loseSound = source("LoseSound", 2.0f);
  manager.buttonSound = source("ButtonSound", 0.2f);
  manager.tentacleGrabSound = source("TentacleGrabSound", 0.4f);
  // Must come after the assignment above, as it goes through the manager's reference to the new
  // source.
  manager.tentacleGrabSound->SetPitch(settings.grabPitch);
  manager.hitSound = source("HitSound", 0.3f);
  manager.deathSound = source("DeathSound", 1.0f);
  audio = manager;
}

void CreatureRig::BuildHealthBar(engine::World& world, engine::Transform* hud) {
  // With a HUD the bar is built on it. Without one a bare object carries the filled image and its
  // view, so healthView is assigned on both paths and code that reads the bar does not need a
  // canvas.
  if (hud) {
    healthView = HudBuilder::HealthBar(world, *hud);
    return;
  }
  engine::GameObject& object = world.CreateObject("HealthBar");
  auto& fill = object.AddComponent<engine::Image>();
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  auto& view = object.AddComponent<HealthView>();
  view.fillImage = fill;
  healthView = view;
}

}  // namespace game
