// Level art: the seeded scatter rule, and a level dressed from its content (obstacle props block the
// way, decoration does not, the theme's look goes with the scene).
#include "game/scenes/scenery_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/testing/test_world.h"
#include "game/content/game_content.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/level_look.h"
#include "game/ui/hud/hit_flash.h"
#include "shipped_content.h"

namespace game {
namespace {

// Its footprint is square, and spacing is tested against the circle around it: half the diagonal,
// 1.41 for side 2 and 4.24 for side 6.
PropLook Blocking(float side) {
  PropLook prop;
  prop.name = "crate";
  prop.parts.emplace_back();
  prop.block = engine::Vec3(side, 1, side);
  return prop;
}

// The scatter checks take their numbers from here: the 60 by 40 ground has edges at x = ±30 and z
// = ±20, and the creature stands off centre at x = 5, so clearance has to be measured from it and
// not from the origin.
LevelContent Level() {
  LevelContent level;
  level.groundSize = {60, 40};
  level.creature.position = {5, 0, 0};
  level.obstacles.push_back({engine::Vec3(-10, 0, 5), engine::Vec3(4, 2, 4), 0, {}});
  return level;
}

TEST(SceneryScatter, SpotsKeepToTheGroundTheBandAndTheirDistances) {
  const PropLook prop = Blocking(2);
  const float radius = 0.5f * std::hypot(2.0f, 2.0f);
  for (float band : {0.0f, 5.0f}) {
    SCOPED_TRACE(band);
    ScatterRule rule;
    rule.prop = prop.name;
    rule.count = 40;
    rule.seed = 7;
    rule.band = band;
    rule.clearance = 6;
    // Scatter reads and extends this list: new spots keep clear of what is in it, and each placed
    // spot is added.
    std::vector<engine::Vec3> taken;
    std::vector<PropSpot> spots = SceneryBuilder::Scatter(rule, prop, Level(), taken);
    ASSERT_EQ(spots.size(), 40u);
    EXPECT_EQ(taken.size(), 40u);
    for (size_t i = 0; i < spots.size(); ++i) {
      engine::Vec3 p = spots[i].position;
      EXPECT_LE(std::abs(p.x), 30 - radius);
      EXPECT_LE(std::abs(p.z), 20 - radius);
      if (band > 0) {
        // With a band of 5 a spot must reach the outer strip on at least one axis: |x| >= 23.59 or
        // |z| >= 13.59.
        EXPECT_TRUE(std::abs(p.x) >= 30 - radius - band || std::abs(p.z) >= 20 - radius - band);
      }
      EXPECT_GE(std::hypot(p.x - 5, p.z), rule.clearance + radius);
      // The obstacle is 4 wide, so its half diagonal is 2.83; with a margin of 3 and the prop's
      // 1.41, a spot must be 7.24 away on at least one axis. Being close on the other axis alone
      // is allowed.
      EXPECT_FALSE(std::abs(p.x + 10) < 2 * std::sqrt(2.0f) + 3 + radius &&
                   std::abs(p.z - 5) < 2 * std::sqrt(2.0f) + 3 + radius);
      for (size_t j = 0; j < i; ++j) {
        engine::Vec3 q = spots[j].position;
        EXPECT_GE(std::hypot(p.x - q.x, p.z - q.z), 2 * radius) << i << " overlaps " << j;
      }
    }
    // The same rule on the same level gives the same spots; another seed others.
    std::vector<engine::Vec3> again;
    // The repeat needs an empty list of its own, since the 40 spots already in taken would count
    // as occupied.
    std::vector<PropSpot> repeat = SceneryBuilder::Scatter(rule, prop, Level(), again);
    ASSERT_EQ(repeat.size(), spots.size());
    EXPECT_EQ(repeat.front().position, spots.front().position);
    EXPECT_EQ(repeat.back().position, spots.back().position);
    rule.seed = 8;
    std::vector<engine::Vec3> other;
    EXPECT_NE(SceneryBuilder::Scatter(rule, prop, Level(), other).front().position, spots.front().position);
  }
}

TEST(SceneryScatter, AFullGroundGivesFewerSpotsRatherThanOverlaps) {
  const PropLook prop = Blocking(6);
  ScatterRule rule;
  rule.prop = prop.name;
  rule.count = 200;
  rule.clearance = 0;
  LevelContent level = Level();
  level.obstacles.clear();
  // Entries hold x, z and a radius, not a point in space: 4.5 is the radius of a footprint at the
  // origin, which the last check adds to the new prop's 4.24.
  std::vector<engine::Vec3> taken = {{0, 0, 4.5f}};  // a prop placed by hand in the middle
  // A circle of radius 4.24 covers 56.5 square metres, so the ground's 2400 can hold at most 42 of
  // them.
  std::vector<PropSpot> spots = SceneryBuilder::Scatter(rule, prop, level, taken);
  // 60 x 40 m holds far fewer than 200 footprints of 8.5 m across.
  EXPECT_LT(spots.size(), 60u);
  EXPECT_GT(spots.size(), 5u);
  for (const PropSpot& spot : spots)
    EXPECT_GE(std::hypot(spot.position.x, spot.position.z), 4.5f + 0.5f * std::hypot(6.0f, 6.0f));
}

TEST(LevelArt, ObstaclePropsBlockTheWayDecorationDoesNotTheThemeColoursTheSceneAndHitsFlash) {
  auto content = testing::ShippedContent();
  engine::testing::TestWorld test;
  GameScenes::Register(test.world().scenes(), content);
  const LevelContent& level = *content->FindLevel("Park_01");
  test.LoadScene(level.sceneName);
  test.Step(1);

  // Sorted by whether the prop has a block: the first set must stop both navigation and physics,
  // the second must carry no collider.
  std::set<std::string> blockers, decoration;
  for (const PropLook& prop : content->scenery.props)
    (prop.block ? blockers : decoration).insert(prop.name);
  int blocks = 0;
  for (engine::NavMeshObstacle* obstacle : test.world().FindObjectsOfType<engine::NavMeshObstacle>()) {
    const std::string& name = obstacle->gameObject().name();
    if (name.starts_with("Obstacle")) continue;
    ASSERT_TRUE(name.ends_with("Block")) << name;
    // Cutting the five letters of "Block" off the end gives back the prop's name.
    EXPECT_TRUE(blockers.contains(name.substr(0, name.size() - 5))) << name;
    EXPECT_NE(obstacle->gameObject().GetComponent<engine::BoxCollider>(), nullptr) << name;
    ++blocks;
  }
  EXPECT_GT(blocks, 10);  // the park's trees
  int decorations = 0;
  for (engine::MeshRenderer* renderer : test.world().FindObjectsOfType<engine::MeshRenderer>()) {
    // Decoration is recognised by its material, which bears the prop's name; the object's own name
    // plays no part.
    if (!decoration.contains(renderer->material().name)) continue;
    ++decorations;
    EXPECT_EQ(renderer->gameObject().GetComponent<engine::Collider>(), nullptr);
  }
  EXPECT_GT(decorations, 10);  // benches, lamps, bushes

  const ThemeContent& park = *content->scenery.FindTheme(level.theme);
  LevelLook* look = test.world().FindObjectOfType<LevelLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->sky, park.sky);
  EXPECT_EQ(look->surround, park.surround);
  EXPECT_EQ(look->fogEnd, park.fogEnd);

  // Hits flash along the screen's edges.
  HitFlash* flash = test.world().FindObjectOfType<HitFlash>();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->health);
  EXPECT_EQ(flash->edges.size(), 4u);
}

}  // namespace
}  // namespace game
