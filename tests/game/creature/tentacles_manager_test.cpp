// The tentacles manager over the real rig: the active count, sizes and eat times the upgrades drive, its
// listeners across resets, and the head pulse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature_scene.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {

using engine::Vec3;
using testing::CreatureScene;

class TentaclesManagerTest : public ::testing::Test {
 protected:
  CreatureScene scene;
  TentaclesManager& manager() { return *scene.rig.tentacles; }
  std::string Active() {
    std::string active;
    for (const auto& t : scene.skin().tentacles)
      active += t->gameObject().activeSelf() ? "1" : "0";
    return active;
  }
  engine::Transform& head() { return *scene.skin().HeadTransform(); }
};

TEST_F(TentaclesManagerTest, CountUpgradesActivateTheListInOrderUpToItsEnd) {
  const char* expected[] = {"111000", "111100", "111110", "111111", "111111"};
  EXPECT_EQ(Active(), "110000");
  EXPECT_EQ(manager().CurrentTentacleIndex(), 1);
  for (const char* active : expected) {
    manager().AddTentacle();
    EXPECT_EQ(Active(), active);
  }
  EXPECT_EQ(manager().CurrentTentacleIndex(), 5);
}

TEST_F(TentaclesManagerTest, EatTimeUpgradesMultiplyAndReachEveryTentacle) {
  manager().UpgradeEatTime(0.9f);
  manager().UpgradeEatTime(0.9f);
  EXPECT_FLOAT_EQ(manager().CurrentEatTime(), 0.405f);
  for (const auto& t : scene.skin().tentacles)
    EXPECT_FLOAT_EQ(t->EatTime(), 0.405f);
  manager().SetEatTime(0.3f);
  for (const auto& t : scene.skin().tentacles)
    EXPECT_FLOAT_EQ(t->EatTime(), 0.3f);
  EXPECT_FLOAT_EQ(manager().CurrentEatTime(), 0.405f) << "SetEatTime leaves the upgraded value";
}

TEST_F(TentaclesManagerTest, SizeUpgradesAddUpAndResizeInactiveTentaclesToo) {
  manager().UpgradeSize(0.1f);
  manager().UpgradeSize(0.1f);
  scene.test.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(manager().CurrentBoneSize(), 1.2f);
  for (const auto& t : scene.skin().tentacles)
    EXPECT_NEAR(t->transform().localScale().x, 1.2f, 1e-5);
  manager().SetSize(2);
  scene.test.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(manager().CurrentBoneSize(), 1.2f);
  EXPECT_NEAR(scene.tentacle(5).transform().localScale().x, 2, 1e-5);
}

TEST_F(TentaclesManagerTest, ResetsLeaveOneListenerOfEachPerTentacleAndTheStartingState) {
  for (int resets : {1, 3}) {
    SCOPED_TRACE(resets);
    manager().AddTentacle();
    manager().UpgradeSize(0.5f);
    manager().UpgradeEatTime(0.5f);
    scene.tentacle(0).OnGrabTarget.Add([](Tentacle&, TentacleTarget&) {});  // a stray listener goes too
    float reach = scene.tentacle(3).breakDistance;
    for (int i = 0; i < resets; ++i) {
      manager().Init();
      manager().ResetTentacles();
    }
    for (const auto& t : scene.skin().tentacles) {
      EXPECT_EQ(t->OnGrabTarget.size(), 1u);
      EXPECT_EQ(t->OnEat.size(), 1u);
      EXPECT_FLOAT_EQ(t->EatTime(), 0.5f);
    }
    EXPECT_EQ(Active(), "110000");
    EXPECT_FLOAT_EQ(manager().CurrentBoneSize(), 1);
    // Each Init sizes every tentacle once and each reset once more: every sizing lengthens the reach.
    EXPECT_FLOAT_EQ(scene.tentacle(3).breakDistance, reach + 3.0f * static_cast<float>(resets));
    scene.test.StepSeconds(0.35);
    EXPECT_NEAR(scene.tentacle(0).transform().localScale().x, 1, 1e-5);
  }
  // And they work once: one eat, one grab sound, one pulse.
  scene.StartGame();
  int eats = 0;
  manager().OnEat.Add([&eats] { ++eats; });
  scene.Spawn(Vec3(std::sin(0.52f), 0, std::cos(0.52f)) * 3.3f);
  scene.test.StepSeconds(1.5);
  EXPECT_EQ(eats, 1);
  EXPECT_EQ(scene.Plays("TentacleGrabSound"), 1);
  EXPECT_EQ(scene.hub().EatenCount(), 1);
}

TEST_F(TentaclesManagerTest, AnInitAloneDoesNotDoubleTheListeners) {
  manager().Init();
  manager().Init();
  for (const auto& t : scene.skin().tentacles) {
    EXPECT_EQ(t->OnGrabTarget.size(), 1u);
    EXPECT_EQ(t->OnEat.size(), 1u);
  }
}

TEST_F(TentaclesManagerTest, APulseFinishesRunningHeadTweensAndSettlesOnTheCapturedScale) {
  // An upgrade is growing the head when the first pulse comes: it jumps to its end first.
  engine::Tweens::Scale(head(), 1.3f, 0.3f);
  scene.test.Step();
  manager().PunchScale();
  EXPECT_FLOAT_EQ(manager().StartHeadScale(), 1.3f);
  scene.test.StepSeconds(0.1);
  EXPECT_GT(std::abs(head().localScale().x - 1.3f), 1e-3f) << "mid-punch";
  // A second pulse mid-punch completes the first rather than starting from a half-punched head.
  manager().PunchScale();
  EXPECT_FLOAT_EQ(manager().StartHeadScale(), 1.3f);
  scene.test.StepSeconds(0.45);
  EXPECT_NEAR(head().localScale().x, 1.3f, 1e-5);
  EXPECT_EQ(head().localScale(), Vec3(head().localScale().x));
}

TEST_F(TentaclesManagerTest, EveryEatRaisesTheManagersOnEatAndPulsesTheHead) {
  scene.StartGame();
  int eats = 0;
  manager().OnEat.Add([&eats] { ++eats; });
  float peak = 1;
  TentacleTarget& target = scene.Spawn(Vec3(std::sin(0.52f), 0, std::cos(0.52f)) * 3.3f);
  ASSERT_TRUE(scene.test.StepUntil([&] { return !target.gameObject().activeSelf(); }, 2));
  EXPECT_EQ(eats, 1);
  for (int i = 0; i < 20; ++i) {
    scene.test.Step();
    peak = std::max(peak, head().localScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  scene.test.StepSeconds(0.3);
  EXPECT_NEAR(head().localScale().x, 1, 1e-5);
}

TEST_F(TentaclesManagerTest, ATentacleRebuiltDuringItsCoolDownComesBackReadyToReach) {
  Tentacle& tentacle = scene.tentacle(0);
  tentacle.BreakConnectionSight();
  ASSERT_TRUE(tentacle.IsOnCoolDown());
  ASSERT_FALSE(tentacle.targetTrigger->enabled());
  // Init deactivates every tentacle, which stops the cool-down's sequence half way.
  manager().ResetTentacles();
  EXPECT_FALSE(tentacle.IsOnCoolDown());
  EXPECT_TRUE(tentacle.targetTrigger->enabled());
}

}  // namespace
}  // namespace game
