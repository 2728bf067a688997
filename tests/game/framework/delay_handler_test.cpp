/*
 * Exercises delayed callbacks in three time bases: game time, real time and awaited calls. Each
 * test asks for named callbacks, steps the world frame by frame, and compares the recorded names,
 * so both the set and the order of runs count. The bases differ in what stops them: a zero time
 * scale holds back game time, a scene load drops the first two kinds, and a destroyed target drops
 * all three.
 */
#include "game/framework/delay_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::World;
using engine::testing::TestWorld;

class Target : public engine::Component {};

// Serves as the starting scene and as the one loaded later, so a handler exists after a scene
// change as well.
void BuildLevel(World& world) {
  world.CreateObject("DelayHandler").AddComponent<DelayHandler>();
}

class DelayHandlerTest : public ::testing::Test {
 protected:
  // One frame runs first, so the tests ask for their delays in a world that is already running.
  DelayHandlerTest() : test_(BuildLevel) { test_.Step(); }
  DelayHandler& delays() { return DelayHandler::Instance(); }
  // The name is captured by value because the callback runs after the argument is gone.
  auto Record(std::string name) {
    return [this, name] { runs_.push_back(name); };
  }

  TestWorld test_;
  std::vector<std::string> runs_;
};

// At 1/60 s per frame, 0.1 s takes six frames: the fifth ends at 0.083 s with nothing run, and the
// sixth reaches the delay.
TEST_F(DelayHandlerTest, GameTimeRunsOnTheFirstFrameAtOrAfterTheDelayAndZeroMeansNextFrame) {
  delays().DelayedCallCoroutine(0, Record("zero"));
  delays().DelayedCallCoroutine(0.1f, Record("tenth"));
  EXPECT_TRUE(runs_.empty()) << "never in the asking frame";
  test_.Step();
  EXPECT_EQ(runs_, std::vector<std::string>{"zero"});
  test_.Step(4);  // 5 frames of 1/60 s: not yet 0.1 s
  EXPECT_EQ(runs_.size(), 1u);
  test_.Step();
  EXPECT_EQ(runs_, (std::vector<std::string>{"zero", "tenth"}));
}

TEST_F(DelayHandlerTest, AtTimeScaleZeroOnlyRealTimeAndAwaitedCallsExpire) {
  test_.world().time().SetTimeScale(0);
  delays().DelayedCallCoroutine(0.1f, Record("game"));
  delays().DelayedCallCoroutineRealtime(0.1f, Record("real"));
  delays().DelayedCallAsync(0.1f, Record("awaited"));
  test_.StepSeconds(2);
  EXPECT_EQ(runs_, (std::vector<std::string>{"real", "awaited"}));
  // With the scale back at 1, the game-time call still needs its whole 0.1 s, since none of the
  // two paused seconds counted.
  test_.world().time().SetTimeScale(1);
  test_.StepSeconds(0.2);
  EXPECT_EQ(runs_.back(), "game") << "paused, not dropped";
}

TEST_F(DelayHandlerTest, ASceneLoadDropsGameAndRealTimeCallsButNotAwaitedOnes) {
  test_.AddScene("Next", BuildLevel);
  // Asked for inside a frame that also asks for the load, as game code does.
  delays().DelayedCallCoroutine(0, [this] {
    delays().DelayedCallCoroutine(0, Record("game"));
    delays().DelayedCallCoroutineRealtime(0, Record("real"));
    delays().DelayedCallAsync(0, Record("awaited"));
    test_.world().LoadScene("Next");
  });
  test_.StepSeconds(1);
  EXPECT_EQ(test_.world().activeScene().name(), "Next");
  EXPECT_EQ(runs_, std::vector<std::string>{"awaited"});
}

TEST_F(DelayHandlerTest, ACallIsDroppedWhenItsTargetWasDestroyedInEveryTimeBase) {
  auto& doomed = test_.world().CreateObject("Doomed").AddComponent<Target>();
  auto& survivor = test_.world().CreateObject("Survivor").AddComponent<Target>();
  // The doomed calls are asked for first and would come due no later than the survivors', so their
  // absence is a drop and not a matter of timing. A target can be a component or a game object,
  // and the 0.2 s delay fixes the order of the two survivors.
  delays().DelayedCallAsync(0.1f, Record("doomed awaited"), doomed);
  delays().DelayedCallCoroutine(0.1f, Record("doomed game"), doomed);
  delays().DelayedCallCoroutineRealtime(0.1f, Record("doomed real"), doomed);
  delays().DelayedCallAsync(0.1f, Record("survivor"), survivor.gameObject());
  delays().DelayedCallCoroutine(0.2f, Record("survivor game"), survivor);
  test_.world().Destroy(doomed.gameObject());
  test_.StepSeconds(0.5);
  EXPECT_EQ(runs_, (std::vector<std::string>{"survivor", "survivor game"}));
}

TEST_F(DelayHandlerTest, NullCallbacksAreSkippedExceptTheAwaitedOneWhichFailsWhenDue) {
  delays().DelayedCallCoroutine(0, nullptr);
  delays().DelayedCallCoroutineRealtime(0, nullptr);
  // The 0.1 s delay separates the cases: the first step passes both skipped calls with no
  // exception, and the awaited one fails later, leaving exactly one in the log.
  delays().DelayedCallAsync(0.1f, nullptr);
  test_.Step();
  EXPECT_EQ(test_.log().Count(LogLevel::Exception), 0);
  test_.StepSeconds(0.2);
  EXPECT_EQ(test_.log().Count(LogLevel::Exception), 1);
}

}  // namespace
}  // namespace game
