/*
 * Walks agents through a walled level and checks what a game sees of them: position, velocity,
 * remaining distance, facing and log warnings. A test gives orders, steps the world and then reads
 * the agent, since walking happens in the steps. The NavMesh system keeps running totals of
 * searches and adjustments, which tests read before and after to learn how much path work the
 * orders cost. Later tests cover agents joining late, dying in mid-frame, meeting each other and
 * outgrowing the crowd's capacity.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/ref.h"
#include "navigation_scene.h"

namespace engine::testing {
namespace {

// Members are initialised in the order they are declared, and world and navMesh refer into test,
// so test has to stay first. GoogleTest makes a new fixture for each test, so no agents or
// counters carry over.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  TestWorld test{BuildWalledLevel};
  World& world = test.world();
  NavMesh& navMesh = world.System<NavMesh>();

  // Returns false if the agent still moves when the time is up. Standing still does not prove
  // arrival, so callers check the position as well.
  bool WalkUntilStill(NavMeshAgent& agent, double maxSeconds) {
    return test.StepUntil([&] { return agent.velocity() == Vec3(0); }, maxSeconds);
  }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinTheStoppingDistance) {
  NavMeshAgent& agent = MakeAgent(world, {-10, 0, 0});
  agent.SetStoppingDistance(1.0f);
  const Vec3 goal{10, 0, 0};
  ASSERT_TRUE(agent.SetDestination(goal));
  // The path is found during a step, so remainingDistance is read after one.
  test.Step();
  EXPECT_GT(agent.remainingDistance(), 25.0f) << "the path goes around the wall, 20 straight across";

  float widest = 0;
  bool stopped = test.StepUntil(
      [&] {
        Vec3 p = agent.transform().position();
        // Checked inside the predicate so that it covers the whole walk and not just its end.
        EXPECT_FALSE(InsideWall(p)) << p.x << ", " << p.z;
        widest = std::max(widest, std::abs(p.z));
        return agent.velocity() == Vec3(0);
      },
      15);
  ASSERT_TRUE(stopped);
  // The wall lies across the straight line, so the agent must have gone out past one of its ends.
  EXPECT_GT(widest, kWallHalfLength);
  Vec3 end = agent.transform().position();
  EXPECT_LE(Distance2D(end, goal), 1.05f);
  EXPECT_GT(Distance2D(end, goal), 0.8f) << "stops at the stopping distance, not on the point";
  EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance());

  test.StepSeconds(1);
  EXPECT_EQ(agent.transform().position(), end) << "an arrived agent stays put";
}

TEST_F(NavMeshAgentTest, VelocityAndRemainingDistanceFollowTheStraightPath) {
  NavMeshAgent& agent = MakeAgent(world, {-15, 0, kOpenStripZ});
  agent.SetDestination({15, 0, kOpenStripZ});
  test.StepSeconds(1);
  Vec3 v = agent.velocity();
  EXPECT_NEAR(glm::length(v), agent.speed(), 0.05f);
  EXPECT_GT(v.x / glm::length(v), 0.99f);
  float x = agent.transform().position().x;
  // On the open strip the path is a straight line along x, so what remains is simply the
  // difference in x.
  EXPECT_NEAR(agent.remainingDistance(), 15.0f - x, 0.05f);
  EXPECT_GT(agent.transform().forward().x, 0.99f) << "turned toward its velocity";

  agent.SetSpeed(1.5f);
  test.StepSeconds(1);
  EXPECT_NEAR(glm::length(agent.velocity()), 1.5f, 0.05f);
  float before = agent.remainingDistance();
  test.StepSeconds(1);
  // Over one second the remaining distance falls by the speed, 1.5.
  EXPECT_NEAR(before - agent.remainingDistance(), 1.5f, 0.05f);
}

TEST_F(NavMeshAgentTest, TurnsNoFasterThanItsAngularSpeed) {
  NavMeshAgent& agent = MakeAgent(world, {0, 0, kOpenStripZ});  // faces +z
  agent.SetAngularSpeed(90);
  agent.SetDestination({-15, 0, kOpenStripZ});  // to its left, a quarter turn
  test.StepSeconds(0.5);
  float yaw = agent.transform().eulerAngles().y;
  // Half a second at 90 degrees per second turns 45 degrees to the left of 0, and the angle is
  // read as 315, not -45.
  EXPECT_NEAR(yaw, 360 - 45, 2.0f) << "half a second at 90 degrees per second";
  // The remaining 45 degrees take another half second, so a full one leaves room to finish the
  // turn.
  test.StepSeconds(1);
  EXPECT_LT(agent.transform().forward().x, -0.999f);

  agent.SetUpdateRotation(false);
  agent.SetDestination({15, 0, kOpenStripZ});
  test.StepSeconds(1);
  EXPECT_GT(agent.velocity().x, 1.0f);
  EXPECT_LT(agent.transform().forward().x, -0.999f) << "left alone without updateRotation";
}

TEST_F(NavMeshAgentTest, IsStoppedHaltsAtOnceAndResumesTowardTheSameDestination) {
  NavMeshAgent& agent = MakeAgent(world, {-15, 0, kOpenStripZ});
  const Vec3 goal{15, 0, kOpenStripZ};
  agent.SetDestination(goal);
  test.StepSeconds(1);
  agent.SetIsStopped(true);
  // Read without a step in between: the halt must show at once, not in the next frame.
  EXPECT_EQ(agent.velocity(), Vec3(0));
  Vec3 halted = agent.transform().position();
  test.StepSeconds(1);
  EXPECT_EQ(agent.transform().position(), halted);
  EXPECT_EQ(agent.destination(), goal);

  agent.SetIsStopped(false);
  test.StepSeconds(1);
  float speed = agent.speed();
  // Reaching speed v at acceleration a takes v / a seconds and covers v * v / (2a); the rest of
  // the second is walked at v, and the sum is v - v * v / (2a). With v = 4 and a = 8 that is 1 + 2
  // = 3. It holds as long as full speed is reached within the second.
  float restart = speed - speed * speed / (2 * agent.acceleration());  // a second, speeding up from rest
  EXPECT_NEAR(agent.transform().position().x, halted.x + restart, 0.1f);
  ASSERT_TRUE(WalkUntilStill(agent, 10));
  EXPECT_LT(Distance2D(agent.transform().position(), goal), 0.1f);
}

TEST_F(NavMeshAgentTest, DisablingFreesTheTransformAndEnablingResumesFromWhereItWasLeft) {
  enum class Way { Component, Object };
  // Both ways of switching an agent off must behave alike, so the whole scenario runs once for
  // each with an agent of its own.
  for (Way way : {Way::Component, Way::Object}) {
    SCOPED_TRACE(way == Way::Component ? "disabling the component" : "deactivating the object");
    NavMeshAgent& agent = MakeAgent(world, {-15, 0, kOpenStripZ});
    auto setOn = [&](bool on) {
      if (way == Way::Component) {
        agent.SetEnabled(on);
      } else {
        agent.gameObject().SetActive(on);
      }
    };
    agent.SetDestination({15, 0, kOpenStripZ});
    test.StepSeconds(0.5);

    setOn(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.velocity(), Vec3(0));
    // Raised 0.8 above the ground, so that the snap down to the mesh can be seen after enabling.
    const Vec3 pulled{5, 0.8f, -16};
    agent.transform().SetPosition(pulled);  // a tentacle lifts and drags it
    test.StepSeconds(0.5);
    EXPECT_EQ(agent.transform().position(), pulled);
    // Must be checked before the next line, which gives an order to a disabled agent on purpose
    // and expects one warning for it.
    EXPECT_EQ(test.log().CountContaining("SetDestination"), 0);
    agent.SetDestination({0, 0, 0});
    EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "while its agent is disabled"), 1);
    // Empties the log so that the second round also counts its warnings from zero.
    test.log().Clear();

    setOn(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasDestination()) << "the old destination went with the disable";
    test.StepSeconds(0.5);
    // Distance2D leaves height out, so this says the agent stayed where it was dragged, and the
    // next check deals with the drop.
    EXPECT_LT(Distance2D(agent.transform().position(), pulled), 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.05f) << "snapped down to the mesh";
    agent.SetDestination({5, 0, -10});
    ASSERT_TRUE(WalkUntilStill(agent, 5));
    EXPECT_LT(Distance2D(agent.transform().position(), {5, 0, -10}), 0.1f);
    // Takes this round's agent away, so that the next one walks without a neighbour.
    world.Destroy(agent.gameObject());
    test.Step();
  }
}

TEST_F(NavMeshAgentTest, MovingAnEnabledAgentByHandReplacesItThere) {
  NavMeshAgent& agent = MakeAgent(world, {-15, 0, kOpenStripZ});
  agent.SetDestination({15, 0, kOpenStripZ});
  test.StepSeconds(0.5);
  agent.transform().SetPosition({10, 0, kOpenStripZ});  // as a pool does when it hands out an object
  test.Step();
  EXPECT_NEAR(agent.transform().position().x, 10, 0.1f);
  // The destination survives the move: 5 units remain from x = 10, where the walk from the old
  // place would have been far longer.
  ASSERT_TRUE(WalkUntilStill(agent, 4));
  EXPECT_LT(Distance2D(agent.transform().position(), {15, 0, kOpenStripZ}), 0.1f);
}

TEST_F(NavMeshAgentTest, AgentsOffTheMeshSaySoAndAreLeftWhereTheyAre) {
  NavMeshAgent& far = MakeAgent(world, {100, 0, 100}, "Far");
  // The origin lies inside the wall, so this agent is off the mesh although there is walkable
  // ground around it.
  NavMeshAgent& inWall = MakeAgent(world, {0, 0, 0}, "InWall");
  EXPECT_FALSE(far.isOnNavMesh());
  EXPECT_FALSE(inWall.isOnNavMesh());
  // The order is refused but remembered; after the successful Warp below the agent walks to this
  // point without being told again.
  EXPECT_FALSE(far.SetDestination({-5, 0, 0}));
  test.StepSeconds(0.5);
  EXPECT_EQ(far.transform().position(), Vec3(100, 0, 100));
  EXPECT_EQ(far.velocity(), Vec3(0));
  // One warning for each agent, even after a failed order and half a second of steps.
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "'Far' is not on the navigation mesh"), 1);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "'InWall' is not on the navigation mesh"), 1);

  // A Warp that finds no mesh still moves the transform, but returns false.
  EXPECT_FALSE(far.Warp({200, 0, 0}));
  EXPECT_EQ(far.transform().position(), Vec3(200, 0, 0));
  ASSERT_TRUE(far.Warp({-10, 0.5f, 5}));
  EXPECT_TRUE(far.isOnNavMesh());
  EXPECT_NEAR(far.transform().position().y, 0, 0.05f) << "warped onto the mesh";
  ASSERT_TRUE(WalkUntilStill(far, 5));
  EXPECT_LT(Distance2D(far.transform().position(), {-5, 0, 0}), 0.1f) << "the kept destination is walked to";
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
  NavMeshAgent& agent = MakeAgent(world, {-15, 0, kOpenStripZ});
  agent.SetDestination({15, 0, kOpenStripZ});
  test.StepSeconds(0.5);
  world.time().SetTimeScale(0);
  Vec3 frozen = agent.transform().position();
  test.StepSeconds(1);
  EXPECT_EQ(agent.transform().position(), frozen);
  world.time().SetTimeScale(2);
  test.StepSeconds(0.5);
  // Half a second at time scale 2 is one scaled second, so the distance covered equals the speed.
  EXPECT_NEAR(agent.transform().position().x - frozen.x, agent.speed(), 0.2f)
      << "twice as fast in scaled time";
}

TEST(NavMeshAgentJoining, AgentsMadeBeforeTheMeshJoinItWhenItIsBuilt) {
  // Made in the same scene builder before the ground: their OnEnable runs before the scene's mesh.
  TestWorld test([](World& world) {
    MakeAgent(world, {-15, 0, kOpenStripZ}, "Early");
    BuildWalledLevel(world);
  });
  EXPECT_TRUE(test.world().FindObjectOfType<NavMeshAgent>()->isOnNavMesh());

  TestWorld bare;
  NavMeshAgent& agent = MakeAgent(bare.world(), {-15, 0, kOpenStripZ});
  EXPECT_FALSE(agent.isOnNavMesh());
  // False means that there is no mesh to walk on yet, but the destination is kept for when there
  // is.
  EXPECT_FALSE(agent.SetDestination({15, 0, kOpenStripZ}));
  bare.StepSeconds(0.5);
  EXPECT_EQ(agent.transform().position(), Vec3(-15, 0, kOpenStripZ));
  ASSERT_TRUE(bare.world().System<NavMesh>().Build(WalledLevelInput()));
  // Read with no step after Build, so waiting agents must join during the build itself.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(bare.StepUntil([&] { return agent.transform().position().x > 14.9f; }, 10))
      << "walks to the destination it was given while waiting";
}

// Destroys agents (whole objects and lone components) in the middle of a frame, and makes new ones
// in their place, while the rest walk on.
class Reaper : public Component {
 public:
  // Plain pointers, which dangle once the tenth Update has destroyed the agents; nothing may use
  // them after that.
  std::vector<NavMeshAgent*> victims;
  int frame = 0;

 protected:
  void Update() override {
    // The counter keeps rising past 10, so the work below is done once.
    if (++frame != 10) return;
    for (size_t i = 0; i < victims.size(); ++i) {
      // Odd entries lose just the component and keep their object; even ones go with the whole
      // object.
      if (i % 2) {
        world().Destroy(*victims[i]);
      } else {
        world().Destroy(victims[i]->gameObject());
      }
    }
    for (int i = 0; i < 3; ++i) {
      float z = -19.0f + static_cast<float>(i);
      MakeAgent(world(), {-15, 0, z}, "Newcomer").SetDestination({15, 0, z});
    }
  }
};

TEST_F(NavMeshAgentTest, DestroyingAgentsMidFrameLeavesNoTrace) {
  // Held as Ref, so that the check at the end can tell whether an agent is still alive before
  // using it.
  std::vector<Ref<NavMeshAgent>> survivors;
  Reaper& reaper = world.CreateObject("Reaper").AddComponent<Reaper>();
  for (int i = 0; i < 10; ++i) {
    NavMeshAgent& agent = MakeAgent(world, {-15, 0, -19.0f + static_cast<float>(i) * 0.8f});
    agent.SetDestination({15, 0, -19.0f + static_cast<float>(i) * 0.8f});
    if (i < 6) {
      reaper.victims.push_back(&agent);
    } else {
      survivors.emplace_back(&agent);
    }
  }
  test.StepSeconds(1);
  // Ten agents less six victims leaves four, plus the three newcomers; a victim still registered
  // would raise either count.
  EXPECT_EQ(navMesh.stats().agents, 4 + 3);
  EXPECT_EQ(navMesh.stats().agentsInCrowd, 4 + 3);
  test.StepSeconds(9);
  // Everyone got there, give or take a body width: the survivors' ends are 0.8 apart for agents 1 wide,
  // so one of them may be left standing a step short of its own.
  for (const Ref<NavMeshAgent>& agent : survivors) {
    ASSERT_TRUE(agent);
    EXPECT_GT(agent->transform().position().x, 13.0f);
  }
  // Covers the newcomers too, which the survivors list does not hold.
  for (NavMeshAgent* agent : world.FindObjectsOfType<NavMeshAgent>())
    EXPECT_GT(agent->transform().position().x, 13.0f);
}

TEST_F(NavMeshAgentTest, TwoAgentsHeadOnStepAsideInsteadOfPassingThrough) {
  NavMeshAgent& a = MakeAgent(world, {-6, 0, kOpenStripZ}, "A");
  NavMeshAgent& b = MakeAgent(world, {6, 0, kOpenStripZ}, "B");
  a.SetDestination({6, 0, kOpenStripZ});
  b.SetDestination({-6, 0, kOpenStripZ});
  float closest = 100, sideways = 0;
  test.StepUntil(
      [&] {
        Vec3 pa = a.transform().position(), pb = b.transform().position();
        // Tracked at each step, because the end positions would look the same had the agents
        // walked straight through each other.
        closest = std::min(closest, Distance2D(pa, pb));
        sideways = std::max({sideways, std::abs(pa.z - kOpenStripZ), std::abs(pb.z - kOpenStripZ)});
        return a.velocity() == Vec3(0) && b.velocity() == Vec3(0);
      },
      12);
  // Allows the bodies to press together by up to 15 percent of their combined radii while passing.
  EXPECT_GE(closest, 0.85f * (a.radius() + b.radius()));
  EXPECT_GT(sideways, 0.3f);
  EXPECT_LT(Distance2D(a.transform().position(), {6, 0, kOpenStripZ}), 0.2f);
  EXPECT_LT(Distance2D(b.transform().position(), {-6, 0, kOpenStripZ}), 0.2f);
}

TEST_F(NavMeshAgentTest, AgentsConvergingOnOnePointCrowdAroundItWithoutOverlapping) {
  const Vec3 goal{0, 0, kOpenStripZ};
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 12; ++i) {
    // Twelve agents 30 degrees apart on a circle of radius 5, so they reach the goal at about the
    // same time.
    float angle = static_cast<float>(i) * 2 * math::kPi / 12;
    agents.push_back(&MakeAgent(world, goal + 5.0f * Vec3(std::cos(angle), 0, std::sin(angle))));
  }
  int64_t searches = navMesh.stats().totalSearches;
  for (int frame = 0; frame < 360; ++frame) {
    for (NavMeshAgent* agent : agents)
      agent->SetDestination(goal);  // as chasers do, every frame
    test.Step();
  }
  float closest = 100;
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_LT(Distance2D(agents[i]->transform().position(), goal), 2.5f);
    for (size_t j = i + 1; j < agents.size(); ++j) {
      closest =
          std::min(closest, Distance2D(agents[i]->transform().position(), agents[j]->transform().position()));
    }
  }
  EXPECT_GE(closest, 0.9f * 2 * agents[0]->radius());
  // 360 frames of 12 orders make 4320 calls, and all but the first for each agent must be
  // recognised as repeats.
  EXPECT_EQ(navMesh.stats().totalSearches - searches, 12) << "one search each";
}

TEST_F(NavMeshAgentTest, RepeatedOrSlightlyMovedDestinationsDoNotSearchAgain) {
  NavMeshAgent& agent = MakeAgent(world, {-15, 0, kOpenStripZ});
  int64_t searches = navMesh.stats().totalSearches;
  for (int i = 0; i < 60; ++i) {
    agent.SetDestination({15, 0, kOpenStripZ});
    test.Step();
  }
  EXPECT_EQ(navMesh.stats().totalSearches - searches, 1) << "the same destination every frame";

  // A target walking at 3 units per second, re-issued every frame: slides, with a few searches.
  searches = navMesh.stats().totalSearches;
  int64_t adjustments = navMesh.stats().totalAdjustments;
  Vec3 target{15, 0, kOpenStripZ};
  for (int i = 0; i < 120; ++i) {
    // 0.05 a frame over 120 frames carries the target 6 units in z.
    target.z += 0.05f;
    agent.SetDestination(target);
    test.Step();
  }
  EXPECT_LE(navMesh.stats().totalSearches - searches, 8);
  // At least 100 of the 120 moves must go through as adjustments, so the low search count cannot
  // come from orders being dropped.
  EXPECT_GE(navMesh.stats().totalAdjustments - adjustments, 100);
  ASSERT_TRUE(WalkUntilStill(agent, 10));
  EXPECT_LT(Distance2D(agent.transform().position(), target), 0.1f) << "the slid path ends at the target";

  // A jump is searched at once.
  searches = navMesh.stats().totalSearches;
  // The target jumps 30 units in x, far beyond what an adjustment may cover.
  agent.SetDestination({-15, 0, 15});
  test.Step();
  EXPECT_EQ(navMesh.stats().totalSearches - searches, 1);
}

TEST_F(NavMeshAgentTest, ADestinationInsideAnObstacleIsWalkedToItsEdgeAndCountsAsReached) {
  NavMeshAgent& agent = MakeAgent(world, {-10, 0, 0});
  agent.SetDestination({0, 0, 0});
  ASSERT_TRUE(WalkUntilStill(agent, 6));
  EXPECT_NEAR(agent.transform().position().x, -1.7f, 0.2f);
  EXPECT_LE(agent.remainingDistance(), 0.1f) << "measured to where the path ends";
  // Taken after arrival: asking again for a point that cannot be reached must neither search nor
  // set the agent moving.
  int64_t searches = navMesh.stats().totalSearches;
  for (int i = 0; i < 60; ++i) {
    agent.SetDestination({0, 0, 0});
    test.Step();
  }
  EXPECT_EQ(navMesh.stats().totalSearches, searches);
  EXPECT_EQ(agent.velocity(), Vec3(0));
}

TEST_F(NavMeshAgentTest, TheCrowdGrowsWhenMoreAgentsComeThanItHoldsSlotsFor) {
  CrowdSettings settings = navMesh.crowdSettings();
  // Room for two, while seven agents are made in the end, so the crowd has to grow with one of
  // them already walking.
  settings.initialCapacity = 2;
  navMesh.SetCrowdSettings(settings);
  NavMeshAgent& walking = MakeAgent(world, {-15, 0, -18});
  walking.SetDestination({15, 0, -18});
  test.StepSeconds(0.5);
  std::vector<NavMeshAgent*> agents{&walking};
  for (int i = 1; i < 7; ++i)
    agents.push_back(&MakeAgent(world, {-15, 0, -18.0f + 1.5f * static_cast<float>(i)}));
  for (NavMeshAgent* agent : agents)
    EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_GT(walking.transform().position().x, -14.0f) << "kept its place when the crowd was remade";
  // Measured from where each agent stands: those still at x = -15 head for 10, hence the check for
  // 9 below.
  for (NavMeshAgent* agent : agents)
    agent->SetDestination(agent->transform().position() + Vec3(25, 0, 0));
  test.StepSeconds(10);
  for (NavMeshAgent* agent : agents)
    EXPECT_GT(agent->transform().position().x, 9.0f);
}

TEST_F(NavMeshAgentTest, AnAgentMovedByHandKeepsItsNewPlaceWhenTheCrowdGrowsThatFrame) {
  CrowdSettings settings = navMesh.crowdSettings();
  settings.initialCapacity = 1;
  navMesh.SetCrowdSettings(settings);
  NavMeshAgent& handedOut = MakeAgent(world, {-15, 0, -18});
  // Puts the agent into the crowd at its first place, so that the crowd holds an old position when
  // the transform is moved.
  test.Step();
  // A pool hands one enemy out (moves it) and enables another, which needs a bigger crowd.
  handedOut.transform().SetPosition({10, 0, 10});
  // With a capacity of 1 this forces the crowd to grow before the move has been stepped; the
  // transform's new place must win over the crowd's old one at (-15, -18).
  MakeAgent(world, {-15, 0, 15});
  test.Step();
  EXPECT_TRUE(handedOut.isOnNavMesh());
  EXPECT_LT(Distance2D(handedOut.transform().position(), {10, 0, 10}), 0.1f);
}

}  // namespace
}  // namespace engine::testing
