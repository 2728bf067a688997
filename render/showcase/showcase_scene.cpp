/*
 * Builds a demo scene in code. Register stores a builder under the scene's name; when run, it
 * fills the world with the stage, sample shapes, creature, fountains, crowd and HUD. Solid makes
 * the mesh objects, Element and Label make HUD pieces, and movement is left to components such as
 * ShowcaseOrbiter and ShowcaseCreature. The parts meet through pointers set here (tentacles to
 * prey, HUD logic to its widgets) and through lookups in the world (creature to joystick, Shake
 * button to camera shake).
 */
#include "render/showcase/showcase_scene.h"

#include <string>

#include "engine/core/scene_catalog.h"
#include "engine/core/world.h"
#include "engine/effects/camera_shake.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/tail_chain.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/showcase/showcase_creature.h"
#include "render/showcase/showcase_hud.h"
#include "render/showcase/showcase_orbiter.h"

namespace render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::Vec2;
using engine::Vec3;

// Nine joints leave eight gaps, so a straight tentacle measures 8 * 0.42 = 3.36 from first to last
// joint.
constexpr int kTentacleBones = 9;
constexpr float kBoneLength = 0.42f;

// The position is set with SetPosition after parenting, not SetLocalPosition, so callers give
// world coordinates even for a child. The size goes to the MeshRenderer and leaves the transform's
// scale alone, so children need not allow for it.
GameObject& Solid(engine::World& world, const std::string& name, PrimitiveShape shape, Vec3 size,
                  Vec3 position, Color color, bool emissive = false, engine::Transform* parent = nullptr) {
  GameObject& object = world.CreateObject(name, parent);
  object.transform().SetPosition(position);
  object.AddComponent<MeshRenderer>(shape, size, Material{name, color, emissive});
  return object;
}

// One anchor serves as both anchor corners and as the pivot, so the size delta is the element's
// full size and the position is the offset between matching points. Anchor {1, 1} with {-40, -140}
// puts the element's own corner 40 and 140 units inward from the parent's.
engine::RectTransform& Element(engine::World& world, const std::string& name, engine::Transform& parent,
                               Vec2 anchor, Vec2 size, Vec2 position) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Text& Label(GameObject& object, const std::string& text, int size, engine::TextAnchor alignment) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetBold(true);
  label.SetAlignment(alignment);
  return label;
}

}  // namespace

void ShowcaseScene::Register(engine::SceneCatalog& scenes, ShowcaseSettings settings) {
  // Settings are captured by value, because the builder may run after the caller's copy is gone.
  scenes.Add(kSceneName, [settings](engine::World& world) { Build(world, settings); });
}

void ShowcaseScene::Build(engine::World& world, const ShowcaseSettings& settings) {
  BuildStage(world);
  BuildShapes(world);
  BuildCreature(world);
  BuildEffects(world, settings);
  BuildCrowd(world, settings.crowd);
  BuildHud(world);
}

void ShowcaseScene::BuildStage(engine::World& world) {
  GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 15, -15});
  camera.transform().LookAt({0, 0, 3});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.SetFieldOfView(55);
  lens.SetClearColor({0.56f, 0.73f, 0.9f, 1});
  // ShowcaseHud's Shake button looks this component up; without it a press is counted but nothing
  // shakes.
  camera.AddComponent<engine::CameraShake>();

  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>().SetIntensity(1.05f);

  // Centred on the origin, the ground reaches 15 each way, so the creature's default limit of 12
  // keeps it on the plane.
  Solid(world, "Ground", PrimitiveShape::Plane, {30, 1, 30}, {0, 0, 0}, {0.43f, 0.56f, 0.36f, 1});
  const Vec3 walls[] = {{-11, 0.75f, 11}, {11, 0.75f, 11}, {-11, 0.75f, -5}, {11, 0.75f, -5}};
  for (size_t i = 0; i < std::size(walls); ++i)
    Solid(world, "Obstacle" + std::to_string(i), PrimitiveShape::Box, {3, 1.5f, 1.2f}, walls[i],
          {0.55f, 0.5f, 0.45f, 1});
  for (int i = 0; i < 4; ++i) {
    // The halves of i pick the side and its parity picks the depth: i = 2 gives x 6.5, z -1, and i
    // = 3 gives x 6.5, z 12.
    const float x = i < 2 ? -6.5f : 6.5f, z = i % 2 ? 12 : -1;
    Solid(world, "Pillar" + std::to_string(i), PrimitiveShape::Cylinder, {1, 3, 1}, {x, 1.5f, z},
          {0.75f, 0.72f, 0.66f, 1});
  }
}

void ShowcaseScene::BuildShapes(engine::World& world) {
  struct Sample {
    PrimitiveShape shape;
    Vec3 size;
    Color color;
    bool emissive;
  };
  const Sample samples[] = {
      {PrimitiveShape::Box, {1.2f, 1.2f, 1.2f}, {0.85f, 0.3f, 0.25f, 1}, false},
      {PrimitiveShape::Sphere, {1.3f, 1.3f, 1.3f}, {0.25f, 0.55f, 0.9f, 1}, false},
      {PrimitiveShape::Capsule, {0.9f, 2.2f, 0.9f}, {0.95f, 0.8f, 0.3f, 1}, false},
      {PrimitiveShape::Cylinder, {1.1f, 1.4f, 1.1f}, {0.3f, 0.75f, 0.45f, 1}, false},
      {PrimitiveShape::Cone, {1.2f, 1.6f, 1.2f}, {0.9f, 0.5f, 0.85f, 1}, false},
      {PrimitiveShape::Quad, {1.4f, 1.4f, 1}, {0.95f, 0.95f, 0.9f, 1}, false},
      {PrimitiveShape::Box, {0.9f, 0.9f, 0.9f}, {1, 0.85f, 0.2f, 1}, true},
      {PrimitiveShape::Sphere, {1.4f, 1.4f, 1.4f}, {0.4f, 0.9f, 1, 0.45f}, false},
  };
  for (size_t i = 0; i < std::size(samples); ++i) {
    const Sample& s = samples[i];
    // Spacing of 2 centres the eight samples on x = 0, from -7 to 7; a change to the list needs a
    // new start value.
    const float x = -7.0f + 2.0f * static_cast<float>(i);
    GameObject& object = Solid(world, "Shape" + std::to_string(i), s.shape, s.size,
                               {x, s.size.y * 0.5f + 0.05f, 8}, s.color, s.emissive);
    // The orbiter is used to spin these in place: its facing does not depend on the radius, so a
    // 0.01 circle hides the travel but still turns the object fully.
    if (s.shape == PrimitiveShape::Cone || s.shape == PrimitiveShape::Box) {
      auto& spin = object.AddComponent<ShowcaseOrbiter>();
      // The orbiter adds its height to the centre, so the centre is lowered to the ground first.
      // For the 1.2 box, y 0.65 becomes 0 and height 0.65 restores it; skipping this would lift
      // the shape twice.
      spin.centre = object.transform().position() - Vec3(0, s.size.y * 0.5f + 0.05f, 0);
      spin.radius = 0.01f;
      spin.angularSpeed = 1.2f;
      spin.height = s.size.y * 0.5f + 0.05f;
    }
  }
}

void ShowcaseScene::BuildCreature(engine::World& world) {
  GameObject& creature = Solid(world, "Creature", PrimitiveShape::Sphere, {1.8f, 1.5f, 1.8f}, {0, 0.8f, 0},
                               {0.55f, 0.25f, 0.62f, 1});
  creature.AddComponent<ShowcaseCreature>();
  // These are world coordinates: with the creature at y 0.8, the eye sits 0.35 above its centre
  // and 0.7 forward, and follows it as a child.
  Solid(world, "Eye", PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}, {0, 1.15f, 0.7f}, {1, 1, 0.9f, 1}, true,
        &creature.transform());

  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    GameObject& prey = Solid(world, "Prey" + std::to_string(side), PrimitiveShape::Capsule, {0.45f, 1, 0.45f},
                             {sign * 3, 0.5f, 2}, {0.95f, 0.75f, 0.55f, 1});
    auto& orbit = prey.AddComponent<ShowcaseOrbiter>();
    orbit.centre = Vec3(sign * 2.5f, 0, 2.5f);
    orbit.radius = 1.6f;
    // The sign sends the two prey round in opposite directions. They have no parent, so they keep
    // circling the same spots when the creature walks away.
    orbit.angularSpeed = 0.9f * sign;
    orbit.height = 0.5f;
    orbit.bobHeight = 0.8f;

    GameObject& tentacle = world.CreateObject("Tentacle" + std::to_string(side), &creature.transform());
    tentacle.transform().SetLocalPosition({sign * 0.7f, -0.2f, 0.4f});
    engine::Transform* parent = &tentacle.transform();
    engine::Transform* first = nullptr;
    for (int bone = 0; bone < kTentacleBones; ++bone) {
      GameObject& joint = world.CreateObject("Bone" + std::to_string(bone), parent);
      // Each joint is a child of the one before, so the offset is local: the first sits on the
      // tentacle's origin and the others one bone length further along z.
      joint.transform().SetLocalPosition(bone == 0 ? Vec3(0) : Vec3(0, 0, kBoneLength));
      if (!first) first = &joint.transform();
      parent = &joint.transform();
    }
    auto& chain = tentacle.AddComponent<engine::TailChain>();
    // The chain is handed only its first joint, so the parent links built above must be complete
    // by now.
    chain.SetChain(first);
    chain.SetTarget(&prey.transform());
    chain.SetBlend(0.3f);
    // Phases 0 and 1.7 keep the two tentacles from waving in step.
    chain.SetWavePhase(static_cast<float>(side) * 1.7f);
  }
}

void ShowcaseScene::BuildEffects(engine::World& world, const ShowcaseSettings& settings) {
  // The bound is inclusive: extraFountains = 0 still builds Fountain0.
  for (int i = 0; i <= settings.extraFountains; ++i) {
    GameObject& fountain = world.CreateObject("Fountain" + std::to_string(i));
    engine::ParticleSettings spray;
    spray.emissionRate = 60;
    spray.lifetime = 1.3f;
    spray.startSpeed = 4;
    spray.startSize = 0.28f;
    spray.gravity = 6;
    spray.shapeRadius = 0.2f;
    spray.startColor = {0.45f, 0.9f, 1, 0.95f};
    spray.endColor = {0.15f, 0.35f, 1, 0};
    fountain.AddComponent<engine::ParticleSystem>(spray);
    auto& orbit = fountain.AddComponent<ShowcaseOrbiter>();
    // The first fountain circles on the left and the others share a centre on the right, so radius
    // and phase grow with i to keep those apart: i = 2 gets radius 3.5 and phase 2.
    orbit.centre = Vec3(i == 0 ? -5.0f : 5.0f, 0, 4);
    orbit.radius = 1.5f + static_cast<float>(i);
    orbit.angularSpeed = 0.6f;
    orbit.phase = static_cast<float>(i);
    orbit.height = 0.3f;
  }
}

// Derives each walker's look and path from its index alone, so the same count gives the same crowd
// every time. A count of zero or less adds nobody.
void ShowcaseScene::BuildCrowd(engine::World& world, int count) {
  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                   PrimitiveShape::Cylinder, PrimitiveShape::Cone};
  for (int i = 0; i < count; ++i) {
    const auto f = static_cast<float>(i);
    const PrimitiveShape shape = shapes[static_cast<size_t>(i) % std::size(shapes)];
    const Vec3 size = shape == PrimitiveShape::Capsule ? Vec3(0.5f, 1.2f, 0.5f)
                                                       : Vec3(0.6f + 0.1f * static_cast<float>(i % 4));
    // Each channel steps at its own rate and stays from 0.35 up to 0.95, which avoids near-black
    // walkers. For i = 3 red is 0.35 + 0.6 * 0.11 = 0.416.
    const Color color{0.35f + 0.6f * std::fmod(f * 0.37f, 1.0f), 0.35f + 0.6f * std::fmod(f * 0.61f, 1.0f),
                      0.35f + 0.6f * std::fmod(f * 0.83f, 1.0f), 1};
    GameObject& walker =
        Solid(world, "Walker" + std::to_string(i), shape, size, {0, size.y * 0.5f, 0}, color);
    auto& orbit = walker.AddComponent<ShowcaseOrbiter>();
    // Radii run from 4 up to, but not including, 12: i = 4 gives 4 + (9.2 mod 8) = 5.2.
    orbit.radius = 4 + std::fmod(f * 2.3f, 8.0f);
    // Odd and even walkers circle in opposite directions, sped up by a factor from 1 to below 1.6:
    // i = 5 gives 0.25 * 1.05 = 0.2625.
    orbit.angularSpeed = (i % 2 ? 0.25f : -0.2f) * (1 + std::fmod(f * 0.13f, 0.6f));
    orbit.phase = f * 2.4f;
    // Half the size keeps the base on the ground at the lowest point of the path; only every
    // seventh walker, from i = 0, bobs above it.
    orbit.height = size.y * 0.5f;
    orbit.bobHeight = i % 7 == 0 ? 1.5f : 0;
    orbit.centre = Vec3(0, 0, 3);
  }
}

void ShowcaseScene::BuildHud(engine::World& world) {
  GameObject& root = world.CreateObject("HUD");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1080, 1920});
  canvas.SetMatchWidthOrHeight(0.5f);
  engine::Transform& hud = root.transform();

  // The joystick first: later elements draw (and take presses) above its area.
  GameObject& stick = world.CreateObject("Joystick", &hud);
  stick.AddComponent<engine::RectTransform>().StretchToParent();
  // ShowcaseCreature finds this component by type, so no pointer to it is handed over.
  stick.AddComponent<engine::Joystick>().SetHandleRange(110);

  auto& healthBack = Element(world, "HealthBar", hud, {0.5f, 1}, {720, 54}, {0, -70});
  healthBack.gameObject().AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.12f, 0.8f});
  GameObject& fill = world.CreateObject("HealthFill", &healthBack.transform());
  fill.AddComponent<engine::RectTransform>().StretchToParent();
  auto& fillImage = fill.AddComponent<engine::Image>();
  fillImage.SetColor({0.35f, 0.9f, 0.35f, 1});
  // The Filled type goes with the fill amount that ShowcaseHud sets each frame; the bar behind it
  // keeps its full width.
  fillImage.SetType(engine::Image::Type::Filled);
  fillImage.SetFillMethod(engine::Image::FillMethod::Horizontal);

  auto& counterRect = Element(world, "Counter", hud, {0, 1}, {520, 90}, {40, -150});
  // This text shows only until ShowcaseHud's first Update replaces it.
  auto& counter = Label(counterRect.gameObject(), "Eaten: 0", 58, engine::TextAnchor::MiddleLeft);

  auto& timerRect = Element(world, "Timer", hud, {1, 1}, {120, 120}, {-40, -140});
  auto& timer = timerRect.gameObject().AddComponent<engine::Image>();
  timer.SetColor({1, 0.62f, 0.15f, 0.95f});
  timer.SetType(engine::Image::Type::Filled);
  timer.SetFillMethod(engine::Image::FillMethod::Radial360);
  timer.SetFillOrigin(2);

  auto& startRect = Element(world, "StartButton", hud, {0.5f, 0}, {660, 170}, {0, 260});
  startRect.gameObject().AddComponent<engine::Image>().SetColor({0.96f, 0.55f, 0.16f, 1});
  auto& button = startRect.gameObject().AddComponent<engine::Button>();
  // As a child of the button, the caption disappears with it when OnStart deactivates the button's
  // object.
  GameObject& caption = world.CreateObject("Caption", &startRect.transform());
  caption.AddComponent<engine::RectTransform>().StretchToParent();
  Label(caption, "TAP TO START", 64, engine::TextAnchor::MiddleCenter);

  // Added last because it points at widgets that must already exist. startButton has to be set
  // before the component's Start runs, or the click is never connected.
  auto& logic = root.AddComponent<ShowcaseHud>();
  logic.startButton = &button;
  logic.counter = &counter;
  logic.healthFill = &fillImage;
  logic.timer = &timer;
}

}  // namespace render
