/*
 * Fires coin bursts in a simulated world and checks how many coins are in flight, where they land
 * and that they return to their pool. The fixture's builder sets three coins, 0.1 s apart, each
 * flying for 0.5 s; a test starts a burst through the singleton, steps the clock and reads the
 * animator's children.
 */
#include "game/economy/coin_animator.h"

#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/testing/test_world.h"
#include "game/shared/object_pooler.h"

namespace game {
namespace {

using engine::Vec3;
using engine::testing::TestWorld;

class CoinAnimatorTest : public ::testing::Test {
 protected:
  // Declared before test, because members initialise in declaration order and the world builder
  // reads this pointer.
  std::shared_ptr<Pool> coins = [] {
    auto pool = std::make_shared<Pool>();
    pool->sourceObject = engine::Template("CoinUI", [](engine::GameObject&) {});
    return pool;
  }();
  engine::Transform* target = nullptr;
  TestWorld test{[this](engine::World& world) {
    world.CreateObject("Pooler").AddComponent<ObjectPooler>().pools = {coins};
    auto& animator = world.CreateObject("Coins").AddComponent<CoinAnimator>();
    animator.spawnPeriod = 0.1f;
    animator.lifeTime = 0.5f;
    animator.coinsCount = 3;
    engine::GameObject& centre = world.CreateObject("Centre");
    centre.transform().SetPosition({270, 480, 0});
    animator.uiCenter = centre.transform();
    target = &world.CreateObject("Counter").transform();
    target->SetPosition({500, 900, 0});
  }};

  int Flying() const {
    int count = 0;
    for (const engine::Transform* child : CoinAnimator::Instance().transform().children()) {
      // A coin given back can remain a child while inactive, so the active flag decides what
      // counts as flying.
      count += child->gameObject().activeSelf() ? 1 : 0;
    }
    return count;
  }
};

TEST_F(CoinAnimatorTest, ABurstFliesCoinsOneByOneToTheTargetAndGivesThemBack) {
  CoinAnimator::Instance().SpawnMovingCoinsFromCenter(*target);
  EXPECT_EQ(Flying(), 1) << "the first coin leaves at once";
  // Coins leave at 0, 0.1 and 0.2 s, so at 0.25 s all three are out and the first has 0.25 s left.
  test.StepSeconds(0.25);
  EXPECT_EQ(Flying(), 3);
  test.StepSeconds(0.3);  // 0.55 s: the first coin has landed and gone back
  EXPECT_EQ(Flying(), 2);
  test.StepSeconds(0.25);  // past 3 x 0.1 + 0.5 s: all back in the pool
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(coins->poolQueue.size(), 3u);
  for (const engine::Transform* child : CoinAnimator::Instance().transform().children()) {
    Vec3 landed = child->position();
    EXPECT_NEAR(landed.x, 500, 1e-3);
    EXPECT_NEAR(landed.y, 900, 1e-3);
  }
}

TEST_F(CoinAnimatorTest, NoCoinsMeansNoBurst) {
  CoinAnimator::Instance().coinsCount = 0;
  CoinAnimator::Instance().SpawnMovingCoinsFromCenter(*target);
  test.StepSeconds(1);
  // Unlike Flying, the child count would also reveal a coin that was spawned and had already
  // landed.
  EXPECT_EQ(CoinAnimator::Instance().transform().childCount(), 0);
}

TEST_F(CoinAnimatorTest, ABurstStopsWhenItsTargetGoesAway) {
  CoinAnimator::Instance().SpawnMovingCoinsFromCenter(*target);
  // The first coin has left by now; the spawns due at 0.1 and 0.2 s must not happen.
  test.world().Destroy(target->gameObject());
  test.StepSeconds(1);
  EXPECT_EQ(CoinAnimator::Instance().transform().childCount(), 1) << "only the coin already on its way";
}

}  // namespace
}  // namespace game
