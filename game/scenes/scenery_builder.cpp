/*
 * Dresses a level in a fixed order: ground patches, props placed by hand, props scattered by the
 * theme's rules, then the theme's sky and fog values. One list of footprint circles, `taken`, runs
 * through the build: hand-placed props enter it unchecked, while each scattered spot is tested
 * against it before joining. Earlier rules therefore claim room before later ones. Each rule draws
 * from its own seeded generator, so the order of the draws is part of the result.
 */
#include "game/scenes/scenery_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/random/random.h"
#include "game/content/level_content.h"
#include "game/content/scenery.h"
#include "game/scenes/level_look.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Patches lie just above the ground, each later one a little higher, so none flickers through another.
constexpr float kPatchLift = 0.015f;
// Decoration keeps this much room around itself when scattered.
constexpr float kDecorationRadius = 0.6f;
constexpr int kTriesPerProp = 30;

// The circle around the scaled footprint, which covers the block at any yaw: a 3 by 4 block at
// scale 2 gives 0.5 * 5 * 2 = 5.
float FootprintRadius(const PropLook& prop, float scale) {
  if (!prop.block) return kDecorationRadius * scale;
  return 0.5f * std::hypot(prop.block->x, prop.block->z) * scale;
}

// Entries of `taken` are circles packed in a Vec3: x and y hold the world x and z, and z holds the
// radius. Circles that just touch do not overlap.
bool Overlaps(const std::vector<Vec3>& taken, float x, float z, float radius) {
  return std::any_of(taken.begin(), taken.end(), [&](const Vec3& other) {
    return std::hypot(other.x - x, other.y - z) < other.z + radius;
  });
}

// Ignores the obstacle's yaw and tests an axis-aligned square: a 3 by 4 obstacle with margin 1
// blocks points less than 3.5 from its centre on both axes.
bool NearObstacle(const LevelContent& level, float x, float z, float margin) {
  return std::any_of(level.obstacles.begin(), level.obstacles.end(), [&](const ObstacleContent& o) {
    // The turned box fits in the square of its diagonal.
    float half = 0.5f * std::hypot(o.size.x, o.size.z) + margin;
    return std::abs(x - o.center.x) < half && std::abs(z - o.center.z) < half;
  });
}

/// A point within the half-extents (hx, hz); with a band, only in the band along the inside of the edge.
engine::Vec2 PointIn(engine::Random& random, float hx, float hz, float band) {
  // Redraws until a point lands in the band, so the number of draws varies. With hx = hz = 10 and
  // a band of 2, (9, 0) is kept and (7, 7) is drawn again.
  for (;;) {
    engine::Vec2 p(random.Range(-hx, hx), random.Range(-hz, hz));
    if (band <= 0 || std::abs(p.x) >= hx - band || std::abs(p.y) >= hz - band) return p;
  }
}

void BuildPatches(engine::World& world, const LevelContent& level) {
  for (size_t i = 0; i < level.patches.size(); ++i) {
    const GroundPatchContent& patch = level.patches[i];
    GameObject& object = world.CreateObject("GroundPatch" + std::to_string(i));
    object.transform().SetPosition({patch.center.x, kPatchLift * static_cast<float>(i + 1), patch.center.z});
    object.transform().SetEulerAngles({0, patch.yaw, 0});
    object.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane,
                                              Vec3(patch.size.x, 1, patch.size.y),
                                              engine::Material{"GroundPatch", patch.color, false});
  }
}

void BuildProp(engine::World& world, const PropLook& prop, const PropSpot& spot) {
  GameObject& root = world.CreateObject("Prop_" + prop.name);
  root.transform().SetPosition(spot.position);
  root.transform().SetEulerAngles({0, spot.yaw, 0});
  root.transform().SetLocalScale(Vec3(spot.scale));
  for (const PartLook& part : prop.parts) {
    GameObject& piece = world.CreateObject(prop.name + "Part", &root.transform());
    piece.transform().SetLocalPosition(part.at);
    auto& renderer = piece.AddComponent<engine::MeshRenderer>(
        part.shape, part.size, engine::Material{prop.name, part.ColorFor({}), false});
    renderer.SetOffset(part.offset);
  }
  if (!prop.block) return;
  // The blocking volume stands on the prop's foot, unscaled itself: its size is the scaled footprint.
  Vec3 size = *prop.block * spot.scale;
  // Not a child of the root, whose scale is already in `size`. The centre is raised by half the
  // height: a block 2 tall at scale 1.5 is centred 1.5 above the foot.
  GameObject& block = world.CreateObject(prop.name + "Block");
  block.transform().SetPosition(spot.position + Vec3(0, size.y * 0.5f, 0));
  block.transform().SetEulerAngles({0, spot.yaw, 0});
  block.AddComponent<engine::NavMeshObstacle>(size);
  block.AddComponent<engine::BoxCollider>().SetSize(size);
}

void BuildLook(engine::World& world, const ThemeContent& theme) {
  auto& look = world.CreateObject("LevelLook").AddComponent<LevelLook>();
  look.sky = theme.sky;
  look.horizon = theme.horizon;
  look.surround = theme.surround;
  look.fogStart = theme.fogStart;
  look.fogEnd = theme.fogEnd;
}

}  // namespace

std::vector<PropSpot> SceneryBuilder::Scatter(const ScatterRule& rule, const PropLook& prop,
                                              const LevelContent& level, std::vector<Vec3>& taken) {
  std::vector<PropSpot> spots;
  engine::Random random(static_cast<uint64_t>(rule.seed));
  float hx = level.groundSize.x * 0.5f;
  float hz = level.groundSize.y * 0.5f;
  // The cap ends the search on a crowded level: a count of 5 allows 150 tries, and the spots found
  // by then are returned.
  for (int tries = 0; tries < rule.count * kTriesPerProp && static_cast<int>(spots.size()) < rule.count;
       ++tries) {
    float scale = random.Range(rule.scale.x, rule.scale.y);
    float radius = FootprintRadius(prop, scale);
    // Whole props inside the ground: the band and the area shrink by the footprint.
    float ix = hx - radius, iz = hz - radius;
    // A drawn size that does not fit the ground ends the scatter, keeping the spots already found;
    // no smaller scale is tried.
    if (ix <= 0 || iz <= 0) break;
    engine::Vec2 p = PointIn(random, ix, iz, rule.band);
    // Drawn before the tests, even for a spot they reject; moving it below them would shift the
    // later draws and change seeded layouts.
    float yaw = random.Range(0.0f, 360.0f);
    engine::Vec2 start(level.creature.position.x, level.creature.position.z);
    if (glm::length(p - start) < rule.clearance + radius) continue;
    // Obstacles get half the clearance: clearance 2 and radius 1 make a margin of 2 around the
    // obstacle.
    if (NearObstacle(level, p.x, p.y, rule.clearance * 0.5f + radius)) continue;
    if (Overlaps(taken, p.x, p.y, radius)) continue;
    taken.push_back({p.x, p.y, radius});
    spots.push_back({Vec3(p.x, 0, p.y), yaw, scale});
  }
  return spots;
}

void SceneryBuilder::Build(engine::World& world, const Scenery& scenery, const LevelContent& level) {
  BuildPatches(world, level);
  std::vector<Vec3> taken;
  for (const PropPlacementContent& placed : level.props) {
    // Dereferenced without a check, so the level may only name props that the scenery has.
    const PropLook& prop = *scenery.FindProp(placed.prop);
    BuildProp(world, prop, {placed.position, placed.yaw, placed.scale});
    taken.push_back({placed.position.x, placed.position.z, FootprintRadius(prop, placed.scale)});
  }
  const ThemeContent* theme = scenery.FindTheme(level.theme);
  // Without a known theme the level keeps its patches and hand-placed props, but gets no scattered
  // ones and no LevelLook.
  if (!theme) return;
  for (const ScatterRule& rule : theme->scatter) {
    const PropLook& prop = *scenery.FindProp(rule.prop);
    for (const PropSpot& spot : Scatter(rule, prop, level, taken))
      BuildProp(world, prop, spot);
  }
  BuildLook(world, *theme);
}

}  // namespace game
