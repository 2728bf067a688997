/*
 * Checks what a navigation mesh covers once it is built from walkable and blocking boxes, and what
 * sampling a point on it returns. The boxes come either from scene components, with no build call
 * in the test, or from an input passed straight to Build. Sampling reaches less far than the
 * carved gap is wide, so a miss shows that ground was cut away and a hit shows that it was kept.
 * The last test ties the mesh to scene changes and to an agent that outlives them.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <optional>

#include "navigation_scene.h"

namespace engine::testing {
namespace {

// At z = 6 the nearest open ground is sideways, 1.5 to 1.8 away, so a reach of 1 misses; z = 10
// lies past the carved end at 8.5 to 8.8.
TEST(NavMeshBuild, BuildsFromTheSceneOnceItIsLoadedAndCarvesTheObstacles) {
  TestWorld test(BuildWalledLevel);
  NavMesh& navMesh = test.world().System<NavMesh>();
  ASSERT_TRUE(navMesh.hasMesh());
  EXPECT_GT(navMesh.stats().polygons, 0);
  EXPECT_GT(navMesh.stats().buildMilliseconds, 0);
  EXPECT_FALSE(navMesh.SamplePosition({0, 0, 0}, 1.0f));
  EXPECT_FALSE(navMesh.SamplePosition({0, 0, 6}, 1.0f));
  EXPECT_TRUE(navMesh.SamplePosition({0, 0, 10}, 0.1f)) << "beyond the wall's end the ground is open";
}

// The wall is 2 wide; with the agent radius (0.5) and the voxel rounding (0.3) its carved edge lies
// at |x| = 1.5 to 1.8. The ground ends at 20, its walkable edge at 19.2 to 19.5.
TEST(NavMeshSample, FindsTheNearestMeshPointWithinTheDistance) {
  struct Case {
    const char* what;
    Vec3 point;
    float maxDistance;
    std::optional<float> distance;  // to the mesh, when a point is expected
  };
  // From x = -1 the carved edge is 0.5 to 0.8 away, hence 0.7 within a tolerance; from x = -0.5 it
  // is at least 1.0 away, hence no hit.
  const Case cases[] = {
      {"on open ground", {-5, 0, 3}, 1.0f, 0.0f},
      {"above open ground", {-5, 0.6f, 3}, 1.0f, 0.6f},
      {"inside the wall, near its face", {-1.0f, 0, 0}, 1.0f, 0.7f},
      {"inside the wall, too deep for the distance", {-0.5f, 0, 0}, 1.0f, std::nullopt},
      {"wall centre, with a larger distance", {0, 0, 0}, 2.0f, 1.7f},
      {"just beyond the ground's edge", {20.0f, 0, 3}, 1.0f, 0.7f},
      {"far beyond the ground's edge", {21.5f, 0, 3}, 1.0f, std::nullopt},
      {"far away", {100, 0, 100}, 1.0f, std::nullopt},
      {"a negative distance", {-5, 0, 3}, -1.0f, std::nullopt},
  };
  TestWorld test(BuildWalledLevel);
  NavMesh& navMesh = test.world().System<NavMesh>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit = navMesh.SamplePosition(c.point, c.maxDistance);
    // A mismatch ends the test here, so below this line a hit guarantees that c.distance holds a
    // value to dereference.
    ASSERT_EQ(hit.hit, c.distance.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit.distance, *c.distance, 0.16f);
    EXPECT_NEAR(glm::length(hit.position - c.point), hit.distance, 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.05f) << "the mesh lies on the ground";
  }
}

TEST(NavMeshBuild, RotatedObstaclesBlockTheirOwnFootprintOnly) {
  TestWorld test([](World& world) {
    BuildGround(world);
    GameObject& wall = world.CreateObject("Diagonal");
    wall.transform().SetPositionAndRotation({0, 1, 0}, math::FromEuler({0, 45, 0}));
    wall.AddComponent<NavMeshObstacle>(Vec3(1, 2, 20));
  });
  NavMesh& navMesh = test.world().System<NavMesh>();
  // A point 6 along the turned wall, about (4.24, 0, 4.24). The wall reaches 10 from its centre,
  // so this point and its mirror image both lie on it.
  Vec3 alongWall = Vec3(std::sin(math::kPi / 4), 0, std::cos(math::kPi / 4)) * 6.0f;
  EXPECT_FALSE(navMesh.SamplePosition(alongWall, 0.5f)) << "on the turned wall";
  EXPECT_FALSE(navMesh.SamplePosition(-alongWall, 0.5f));
  EXPECT_TRUE(navMesh.SamplePosition({0, 0, 6}, 0.1f)) << "where the wall would stand unturned";
  // A wall turned 45 degrees the other way would cover this point, 8.5 from the centre, so the
  // check also fixes the direction of the turn.
  EXPECT_TRUE(navMesh.SamplePosition({-6, 0, 6}, 0.1f));
}

TEST(NavMeshBuild, SurfacesRaisedOrTurnedCarryTheMeshAtTheirHeight) {
  TestWorld test([](World& world) {
    GameObject& platform = world.CreateObject("Platform");
    platform.transform().SetPositionAndRotation({50, 2, 0}, math::FromEuler({0, 30, 0}));
    platform.AddComponent<NavMeshSurface>(Vec3(10, 1, 10));  // a solid box: its top at 2.5 is walked on
  });
  NavMesh& navMesh = test.world().System<NavMesh>();
  NavMeshHit hit = navMesh.SamplePosition({50, 2.5f, 0}, 0.5f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.position.y, 2.5f, 0.2f);
  // The walkable top is 1.0 above this point, twice the search distance, so only a surface inside
  // or under the box could give a hit.
  EXPECT_FALSE(navMesh.SamplePosition({50, 1.5f, 0}, 0.5f)) << "nothing walkable inside or under the box";
}

TEST(NavMeshBuild, ExplicitInputBuildsAndNothingWalkableBuildsNothing) {
  TestWorld test;
  NavMesh& navMesh = test.world().System<NavMesh>();
  EXPECT_FALSE(navMesh.hasMesh());
  EXPECT_FALSE(navMesh.SamplePosition({0, 0, 0}, 5.0f)) << "no mesh, no hit";

  ASSERT_TRUE(navMesh.Build(WalledLevelInput()));
  EXPECT_TRUE(navMesh.SamplePosition({-5, 0, 0}, 0.1f));
  EXPECT_FALSE(navMesh.SamplePosition({0, 0, 0}, 1.0f));

  // The obstacle overhangs the surface by 1 on each side, leaving no walkable ground. The failed
  // build must also drop the mesh built above, not leave it in use.
  NavMeshBuildInput covered;
  covered.surfaces.push_back({Vec3(0), Vec3(10, 0, 10), math::Identity()});
  covered.obstacles.push_back({Vec3(0, 1, 0), Vec3(12, 2, 12), math::Identity()});
  EXPECT_FALSE(navMesh.Build(covered));
  EXPECT_FALSE(navMesh.hasMesh());
  EXPECT_FALSE(navMesh.Build(NavMeshBuildInput{}));
  EXPECT_EQ(navMesh.stats().polygons, 0);
}

// Meshes are kept for scenes loaded again: only the very same boxes and build settings may take one.
TEST(NavMeshBuild, TheSameBoxesAgainTakeTheirKeptMeshAndAnyChangeBuildsAnew) {
  TestWorld test;
  NavMesh& navMesh = test.world().System<NavMesh>();
  // With an agent radius of 0.5 the carved edge is at most 1.8 from the centre, so 2.2 is open. A
  // radius of 1.5 moves the edge to at least 2.5 and covers it.
  const Vec3 besideWall{-2.2f, 0, 0};
  ASSERT_TRUE(navMesh.Build(WalledLevelInput()));
  EXPECT_TRUE(navMesh.SamplePosition(besideWall, 0.05f));

  navMesh.buildSettings().agentRadius = 1.5f;
  ASSERT_TRUE(navMesh.Build(WalledLevelInput()));
  EXPECT_FALSE(navMesh.SamplePosition(besideWall, 0.05f)) << "a wider agent keeps further from the wall";

  NavMeshBuildInput moved = WalledLevelInput();
  moved.obstacles[0].center.x = 8;
  ASSERT_TRUE(navMesh.Build(moved));
  EXPECT_TRUE(navMesh.SamplePosition({0, 0, 0}, 0.05f)) << "the wall moved away";
  EXPECT_FALSE(navMesh.SamplePosition({8, 0, 0}, 1.0f));

  // Back to the first radius and boxes: the result must match the first build again, not the
  // meshes built in between.
  navMesh.buildSettings().agentRadius = 0.5f;
  ASSERT_TRUE(navMesh.Build(WalledLevelInput()));
  EXPECT_TRUE(navMesh.SamplePosition(besideWall, 0.05f));
  EXPECT_FALSE(navMesh.SamplePosition({0, 0, 0}, 1.0f));
}

TEST(NavMeshScenes, LeavingASceneClearsItsMeshAndTheNextSceneBuildsItsOwn) {
  TestWorld test;
  test.AddScene("Level", BuildWalledLevel);
  test.AddScene("Menu", [](World&) {});
  test.LoadScene("Level");
  NavMesh& navMesh = test.world().System<NavMesh>();
  // An agent kept across loads waits without a mesh and rejoins the next one where it stands.
  NavMeshAgent& survivor = MakeAgent(test.world(), {-5, 0, kOpenStripZ}, "Survivor");
  test.world().DontDestroyOnLoad(survivor.gameObject());
  ASSERT_TRUE(survivor.isOnNavMesh());

  // The load is requested on the world and checked after a step. The navMesh reference taken
  // earlier stays in use across both loads.
  test.world().LoadScene("Menu");
  test.Step();
  EXPECT_FALSE(navMesh.hasMesh());
  EXPECT_FALSE(survivor.isOnNavMesh());
  EXPECT_FALSE(navMesh.SamplePosition({-5, 0, 0}, 1.0f));

  test.world().LoadScene("Level");
  test.Step();
  EXPECT_TRUE(navMesh.hasMesh());
  EXPECT_TRUE(survivor.isOnNavMesh());
  // Being on the mesh again is not enough: the agent must also be able to walk. The strip runs
  // past the wall's end at z = -8, so the way is straight.
  survivor.SetDestination({5, 0, kOpenStripZ});
  EXPECT_TRUE(test.StepUntil(
      [&] {
        return Distance2D(survivor.transform().position(), {5, 0, kOpenStripZ}) < 0.2f;
      },
      6));
}

}  // namespace
}  // namespace engine::testing
