/*
 * Assembles a playable level from its content. Build first describes the services it wants in
 * LevelServicesOptions, with the pooled templates and a scenery callback, and LevelServices::Build
 * makes them. The HUD that comes back feeds the creature rig, and HUD and rig together feed the
 * upgrade screen and the hit flash. Spawners, placed enemies and the finish line come last. Enemy
 * kinds are looked up by name in the content, and KindTemplate turns each into a template, both
 * for the pools and for enemies placed by hand.
 */
#include "game/scenes/level_scene.h"

#include <string>

#include "engine/core/world.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/joystick.h"
#include "game/content/game_content.h"
#include "game/creature/health.h"
#include "game/framework/finish.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/enemy_templates.h"
#include "game/scenes/helicopter_detector_rig.h"
#include "game/scenes/hit_flash_rig.h"
#include "game/scenes/level_bounds.h"
#include "game/scenes/level_services.h"
#include "game/scenes/scenery_builder.h"
#include "game/scenes/settings_button_builder.h"
#include "game/scenes/upgrade_screen.h"
#include "game/spawning/enemy_spawner.h"
#include "game/spawning/spawners_manager.h"
#include "game/spawning/start_spawner.h"
#include "game/ui/hud/health_view.h"
#include "game/ui/hud/ui_elements_hider.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Each type reads its own block of the kind, except that heavy soldiers and paratroopers share the
// soldier block with plain soldiers.
engine::Template KindTemplate(const GameContent& content, const EnemyKindContent& kind) {
  const EnemyLooks& looks = content.looks.enemies;
  switch (kind.type) {
    case EnemyKindContent::Type::Civilian:
      return EnemyTemplates::Civilian(kind.civilian, looks);
    case EnemyKindContent::Type::Soldier:
      return EnemyTemplates::Soldier(kind.soldier, looks);
    case EnemyKindContent::Type::HeavySoldier:
      return EnemyTemplates::HeavySoldier(kind.soldier, looks);
    case EnemyKindContent::Type::Melee:
      return EnemyTemplates::Melee(kind.melee, looks);
    case EnemyKindContent::Type::Car:
      return EnemyTemplates::Car(kind.car, looks);
    case EnemyKindContent::Type::Paratrooper:
      return EnemyTemplates::Paratrooper(kind.soldier, looks);
    case EnemyKindContent::Type::Helicopter:
      // A helicopter takes a second template, built from the soldier block of the kind that
      // paratrooperKind names. The lookup is dereferenced at once, so that name must exist in the
      // content.
      return EnemyTemplates::Helicopter(
          kind.helicopter,
          EnemyTemplates::Paratrooper(content.FindKind(kind.paratrooperKind)->soldier, looks), looks);
  }
  // Reached only by a type value outside the cases above, and gives an empty template.
  return {};
}

void BuildSun(engine::World& world) {
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, 35, 0});
  sun.AddComponent<engine::Light>().SetIntensity(1.05f);
}

void BuildGround(engine::World& world, const LevelContent& level) {
  GameObject& ground = world.CreateObject("Ground");
  // groundSize is two-dimensional: its y is the depth along z, and the surface has no height.
  Vec3 size(level.groundSize.x, 0, level.groundSize.y);
  ground.AddComponent<engine::NavMeshSurface>(size);
  // A plane's drawn thickness is 1 whatever its size: a zero would flatten its normals away.
  ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane, Vec3(size.x, 1, size.z),
                                            engine::Material{"Ground", level.groundColor, false});
  for (size_t i = 0; i < level.obstacles.size(); ++i) {
    const ObstacleContent& entry = level.obstacles[i];
    GameObject& block = world.CreateObject("Obstacle" + std::to_string(i));
    // The content's centre is the middle of the obstacle's foot, so the box is raised by half its
    // height: a size.y of 4 puts its middle 2 above that point.
    block.transform().SetPosition(entry.center + Vec3(0, entry.size.y * 0.5f, 0));
    block.transform().SetEulerAngles({0, entry.yaw, 0});
    // One size goes to navigation, physics and drawing, so what blocks a path, what is bumped into
    // and what is seen agree.
    block.AddComponent<engine::NavMeshObstacle>(entry.size);
    block.AddComponent<engine::BoxCollider>().SetSize(entry.size);
    block.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, entry.size,
                                             engine::Material{"Obstacle", entry.color, false});
  }
}

// The rig's health view and the HUD's joystick may be absent; testing each reference before asking
// for its object gives the hider null in that case.
UIElementsHider& BuildHider(engine::World& world, const Hud& hud, const CreatureRig& rig) {
  auto& hider = world.CreateObject("UIElementsHider").AddComponent<UIElementsHider>();
  hider.healthView = rig.healthView ? &rig.healthView->gameObject() : nullptr;
  hider.enemiesView = hud.enemiesView;
  hider.startButton = hud.startButton;
  hider.joystick = hud.joystick ? &hud.joystick->gameObject() : nullptr;
  return hider;
}

// Start spawners and enemy spawners take their pool and placement alike.
template <class Spawner>
void Place(Spawner& spawner, const SpawnPlacementContent& entry) {
  spawner.enemyPoolTag = entry.pool;
  spawner.randomOffset = entry.randomOffset;
  spawner.spawnDistanceX = entry.spawnDistanceX;
  spawner.spawnDistanceZ = entry.spawnDistanceZ;
  spawner.spawnDistanceMultiplier = entry.spawnDistanceMultiplier;
}

void BuildSpawners(engine::World& world, const LevelContent& level) {
  for (size_t i = 0; i < level.startSpawners.size(); ++i) {
    const StartSpawnerContent& entry = level.startSpawners[i];
    auto& spawner = world.CreateObject("StartSpawner" + std::to_string(i)).AddComponent<StartSpawner>();
    Place(spawner, entry);
    spawner.count = entry.count;
  }
  // Gathered for each enemy spawner whether or not a manager is used; the list is handed over only
  // under useSpawnersManager, in content order and with each spawner's eatCountToSpawn.
  std::vector<SpawnerProgress> listed;
  for (size_t i = 0; i < level.enemySpawners.size(); ++i) {
    const EnemySpawnerContent& entry = level.enemySpawners[i];
    auto& spawner = world.CreateObject("EnemySpawner" + std::to_string(i)).AddComponent<EnemySpawner>();
    Place(spawner, entry);
    spawner.spawnPeriod = entry.spawnPeriod;
    spawner.decreaseStep = entry.decreaseStep;
    spawner.minPeriod = entry.minPeriod;
    spawner.maxEnemyCount = entry.maxEnemyCount;
    listed.push_back(SpawnerProgress{spawner, entry.eatCountToSpawn});
  }
  if (level.useSpawnersManager)
    world.CreateObject("SpawnersManager").AddComponent<SpawnersManager>().spawners = listed;
}

// Enemies placed by hand do not go through the pools: each is instantiated from a newly made
// template while the scene is built. Each `kind` must exist in the content, as the lookup is
// dereferenced.
void BuildPlaced(const GameContent& content, const LevelContent& level) {
  for (const PlacedEnemyContent& placed : level.placed) {
    KindTemplate(content, *content.FindKind(placed.kind))
        .Instantiate(placed.position, engine::math::FromEuler({0, placed.yaw, 0}));
  }
}

void BuildFinishLine(engine::World& world, const LevelContent& level) {
  if (!level.finishLine) return;
  GameObject& line = world.CreateObject("FinishLine");
  line.SetTag("Finish");
  line.transform().SetPosition(level.finishLine->center);
  auto& volume = line.AddComponent<engine::BoxCollider>();
  volume.SetSize(level.finishLine->size);
  // A trigger lets the creature pass through instead of blocking it. The volume keeps its full
  // height, while the box drawn below is only 0.05 thick.
  volume.SetIsTrigger(true);
  line.AddComponent<Finish>().delay = level.finishLine->delay;
  line.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box,
                                          Vec3(level.finishLine->size.x, 0.05f, level.finishLine->size.z),
                                          engine::Material{"FinishLine", {1, 1, 1, 1}, true});
}

}  // namespace

void LevelScene::Build(engine::World& world, const GameContent& content, const LevelContent& level) {
  LevelServicesOptions options;
  options.content = &content;
  options.enemyCountToWin = level.enemyCountToWin;
  options.hud = true;
  for (const std::string& name : level.pools)
    options.pooled.push_back(KindTemplate(content, *content.FindKind(name)));
  // Capturing by reference is enough because LevelServices::Build runs the callback before it
  // returns. Passing the scenery in, instead of building it afterwards, puts the ground and
  // obstacles in the world before the pools are made.
  options.scenery = [&level, &content](engine::World& scene) {
    BuildSun(scene);
    BuildGround(scene, level);
    SceneryBuilder::Build(scene, content.scenery, level);
  };
  LevelServices services = LevelServices::Build(world, options);
  const Hud& hud = services.hud;
  CreatureRig rig =
      CreatureRig::Build(world, level.creature, hud.joystick.get(), hud.canvas.get(), content.looks.creature);
  UpgradeScreen::Build(world, content.upgrades, content.skins, hud, rig, BuildHider(world, hud, rig));
  if (hud.canvas) SettingsButtonBuilder::Build(world, *hud.canvas);
  if (hud.canvas && rig.health) HitFlashRig::Build(world, *hud.canvas, *rig.health);
  auto& bounds = world.CreateObject("LevelBounds").AddComponent<LevelBounds>();
  bounds.held = rig.root->transform();
  // The ground is centred on the origin, so half its size is the limit each way: 60 by 60 gives
  // 30, and the default margin of 1 then holds the root within 29.
  bounds.halfSize = level.groundSize * 0.5f;
  HelicopterDetectorRig::Build(world, rig, level.tapCountToDestroy, 2.5f);
  BuildSpawners(world, level);
  BuildPlaced(content, level);
  BuildFinishLine(world, level);
}

}  // namespace game
