// The crowd split into regions: how the ground is cut, what crosses a border (avoidance, pushes, the
// agents themselves), that stacked agents are pushed apart, and that the thread count never changes a
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/navigation/region_layout.h"
#include "engine/random/random.h"
#include "navigation_scene.h"

namespace engine::testing {
namespace {

std::vector<Vec2> ScatteredPoints(int count, uint64_t seed) {
  Random random(seed);
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i)
    points.push_back({random.Range(-30.0f, 10.0f), random.Range(-5.0f, 5.0f)});
  return points;
}

TEST(RegionLayout, CutsThePlaneIntoRegionsHoldingEqualSharesOfThePoints) {
  struct Case {
    int points;
    int regions;
  };
  for (Case c :
       {Case{0, 4}, Case{1, 4}, Case{7, 3}, Case{400, 1}, Case{400, 2}, Case{400, 4}, Case{401, 5}}) {
    std::vector<Vec2> points = ScatteredPoints(c.points, 3);
    RegionLayout layout(points, c.regions);
    ASSERT_EQ(layout.count(), c.regions);
    std::vector<int> held(static_cast<size_t>(c.regions));
    for (Vec2 p : points) {
      int region = layout.Find(p);
      ASSERT_TRUE(layout.bounds(region).Contains(p));
      ++held[static_cast<size_t>(region)];
      for (int other = 0; other < c.regions; ++other)
        EXPECT_TRUE(other == region || !layout.bounds(other).Contains(p)) << "regions never overlap";
    }
    auto [fewest, most] = std::minmax_element(held.begin(), held.end());
    EXPECT_LE(*most - *fewest, 2) << c.points << " points in " << c.regions << " regions";
    // Far away points still land in exactly one region.
    for (Vec2 far : {Vec2(1e6f, 1e6f), Vec2(-1e6f, 3), Vec2(0, -1e6f)})
      EXPECT_TRUE(layout.bounds(layout.Find(far)).Contains(far));
  }
  // The longer spread is cut first: these points lie along x.
  RegionLayout halves(ScatteredPoints(100, 5), 2);
  EXPECT_TRUE(std::isinf(halves.bounds(0).minZ) && std::isinf(halves.bounds(0).maxZ));
  EXPECT_NEAR(halves.bounds(0).DistanceTo({halves.bounds(0).maxX + 3, 0}), 3.0f, 1e-4f);
}

class CrowdRegionsTest : public ::testing::Test {
 protected:
  TestWorld test{BuildWalledLevel};
  World& world = test.world();
  NavMesh& navMesh = world.System<NavMesh>();

  void Use(int regions, float margin = 3.0f) {
    CrowdSettings settings = navMesh.crowdSettings();
    settings.regions = regions;
    settings.agentsPerRegion = 1;  // small crowds, cut as a large one would be
    settings.regionBorderMargin = margin;
    navMesh.SetCrowdSettings(settings);
  }
};

TEST_F(CrowdRegionsTest, AJamAcrossRegionBordersDoesNotStack) {
  // Either of two things keeps agents out of each other across borders: ghosts, so that Detour sees
  // the neighbours on the other side, and the push apart after the update over the whole crowd.
  constexpr float kNoPushApart = 1e9f;
  struct Case {
    int regions;
    float margin;
    float maxPenetration;
    bool stacks;
  };
  for (Case c : {Case{1, 3.0f, kNoPushApart, false}, Case{4, 3.0f, kNoPushApart, false},
                 Case{4, 0.0f, kNoPushApart, true}, Case{4, 0.0f, 0.05f, false}}) {
    TestWorld fresh{BuildWalledLevel};
    NavMesh& mesh = fresh.world().System<NavMesh>();
    CrowdSettings settings = mesh.crowdSettings();
    settings.regions = c.regions;
    settings.agentsPerRegion = 1;
    settings.regionBorderMargin = c.margin;
    settings.maxPenetration = c.maxPenetration;
    mesh.SetCrowdSettings(settings);
    const Vec3 goal{-10, 0, 10};
    // Agents on a ring, all chasing its centre: a jam right across the regions' borders.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
      float angle = static_cast<float>(i) * 2 * math::kPi / 30;
      agents.push_back(&MakeAgent(fresh.world(), goal + 7.0f * Vec3(std::cos(angle), 0, std::sin(angle))));
    }
    int ghosts = 0;
    for (int frame = 0; frame < 300; ++frame) {
      for (NavMeshAgent* agent : agents)
        agent->SetDestination(goal);
      fresh.Step();
      ghosts = std::max(ghosts, mesh.stats().ghosts);
    }
    SCOPED_TRACE(::testing::Message() << c.regions << " regions, border margin " << c.margin
                                      << ", max penetration " << c.maxPenetration);
    EXPECT_EQ(ghosts == 0, c.regions == 1);
    if (c.stacks) {
      EXPECT_GT(mesh.OverlappingPairs(), 0) << "with neither, agents walk into each other at the borders";
    } else {
      EXPECT_EQ(mesh.OverlappingPairs(), 0);
    }
    for (NavMeshAgent* agent : agents)
      EXPECT_LT(Distance2D(agent->transform().position(), goal), 6.0f) << "packed round the goal";
  }
}

TEST(CrowdRegionsInUse, ASmallCrowdStaysOneRegionAndALargeOneIsCut) {
  // One region for every 64 agents by default, at most four: 30 agents never meet a border.
  for (auto [agentCount, cut] : {std::pair{30, false}, std::pair{200, true}}) {
    TestWorld fresh{BuildWalledLevel};
    NavMesh& mesh = fresh.world().System<NavMesh>();
    std::vector<NavMeshAgent*> agents;
    Random random(4);
    for (int i = 0; i < agentCount; ++i)
      agents.push_back(
          &MakeAgent(fresh.world(), {random.Range(-18.0f, 18.0f), 0, random.Range(-18.0f, 18.0f)}));
    int ghosts = 0;
    for (int frame = 0; frame < 60; ++frame) {
      for (NavMeshAgent* agent : agents)
        agent->SetDestination({10, 0, 10});
      fresh.Step();
      ghosts = std::max(ghosts, mesh.stats().ghosts);
    }
    EXPECT_EQ(ghosts > 0, cut) << agentCount << " agents";
  }
}

TEST(CrowdPushApart, AgentsPressingIntoAWallStandSideBySide) {
  // Forty agents all walking into the middle of the wall's side: Detour's own pushes give way.
  for (float maxPenetration : {0.05f, 1e9f}) {
    TestWorld test{BuildWalledLevel};
    NavMesh& mesh = test.world().System<NavMesh>();
    CrowdSettings settings = mesh.crowdSettings();
    settings.maxPenetration = maxPenetration;
    mesh.SetCrowdSettings(settings);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
      Vec3 start{-8.0f - static_cast<float>(i % 5), 0, -6.0f + 1.875f * static_cast<float>(i / 5)};
      agents.push_back(&MakeAgent(test.world(), start));
    }
    for (int frame = 0; frame < 400; ++frame) {
      for (NavMeshAgent* agent : agents)
        agent->SetDestination({-1.5f, 0, 0});
      test.Step();
    }
    if (maxPenetration < 1) {
      EXPECT_EQ(mesh.OverlappingPairs(), 0);
      for (NavMeshAgent* agent : agents)
        EXPECT_FALSE(InsideWall(agent->transform().position()))
            << "pushed along the mesh, never into the wall";
    } else {
      EXPECT_GT(mesh.OverlappingPairs(), 0) << "Detour alone stacks them";
    }
  }
}

TEST_F(CrowdRegionsTest, AnAgentCrossingRegionsKeepsItsPathAndArrives) {
  Use(4);
  // Standing agents spread along the way, so that the cuts fall across it.
  for (int i = 0; i < 16; ++i)
    MakeAgent(world, {-16.0f + 2.2f * static_cast<float>(i), 0, kOpenStripZ + 3});
  NavMeshAgent& walker = MakeAgent(world, {-16, 0, kOpenStripZ});
  walker.SetDestination({16, 0, kOpenStripZ});
  int64_t searches = navMesh.stats().totalSearches;
  ASSERT_TRUE(
      test.StepUntil([&] { return walker.velocity() == Vec3(0) && test.world().time().time() > 1; }, 20));
  EXPECT_LT(Distance2D(walker.transform().position(), {16, 0, kOpenStripZ}), 0.1f);
  EXPECT_GE(navMesh.stats().totalHandOvers, 2) << "it went through several regions";
  EXPECT_EQ(navMesh.stats().totalSearches - searches, 1) << "its path went with it";
  EXPECT_TRUE(walker.isOnNavMesh());
}

TEST_F(CrowdRegionsTest, TheThreadCountChangesNoPosition) {
  std::vector<std::vector<float>> runs;
  for (int threads : {1, 2, 4}) {
    TestWorld fresh{BuildWalledLevel};
    NavMesh& mesh = fresh.world().System<NavMesh>();
    mesh.SetWorkerThreads(threads);
    CrowdSettings settings = mesh.crowdSettings();
    settings.agentsPerRegion = 1;
    mesh.SetCrowdSettings(settings);
    std::vector<NavMeshAgent*> agents;
    Random random(9);
    for (int i = 0; i < 120; ++i)
      agents.push_back(
          &MakeAgent(fresh.world(), {random.Range(-18.0f, 18.0f), 0, random.Range(-18.0f, 18.0f)}));
    for (int frame = 0; frame < 180; ++frame) {
      // A target walking round the wall, as the creature does.
      float angle = static_cast<float>(frame) * 0.02f;
      for (NavMeshAgent* agent : agents)
        agent->SetDestination({12 * std::cos(angle), 0, 12 * std::sin(angle)});
      fresh.Step();
    }
    std::vector<float> positions;
    for (NavMeshAgent* agent : agents) {
      Vec3 p = agent->transform().position();
      positions.insert(positions.end(), {p.x, p.y, p.z});
    }
    EXPECT_GT(mesh.stats().totalHandOvers, 0);
    runs.push_back(positions);
  }
  for (size_t i = 1; i < runs.size(); ++i)
    EXPECT_EQ(std::memcmp(runs[0].data(), runs[i].data(), runs[0].size() * sizeof(float)), 0)
        << "run " << i << " differs from the one-thread run";
}

}  // namespace
}  // namespace engine::testing
