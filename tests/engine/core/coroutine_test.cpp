/*
 * Starts coroutines on a component and tells from the steps they append when each wait ended. A
 * coroutine runs inside StartCoroutine up to its first wait and is resumed from then on by the
 * world's frames. Waits follow game time, real time, the next frame, a condition or a child
 * coroutine. Deactivating or destroying the owner's object ends its coroutines, and so does an
 * exception inside one, while disabling just the component leaves them running.
 */
#include "engine/coroutine/coroutine.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

class Sequencer : public Component {
 public:
  std::vector<std::string> steps;

  Coroutine Timed(float seconds) {
    steps.push_back("begin");
    co_await WaitForSeconds{seconds};
    // The frame number is read after the wait, so the entry records the frame in which the
    // coroutine woke.
    steps.push_back("game " + std::to_string(world().time().frameCount()));
  }
  Coroutine Realtime(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    steps.push_back("real");
  }
  Coroutine Nested() {
    steps.push_back("outer");
    co_await Child();
    steps.push_back("outer done");
  }
  Coroutine Child() {
    co_await NextFrame{};
    steps.push_back("child");
  }
  Coroutine UntilFlag() {
    // The condition reads the member through this at each test, so a change made between frames is
    // seen.
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("flag");
  }
  Coroutine Failing() {
    co_await NextFrame{};
    // Thrown after a wait, so the exception comes out of a frame's resume and not out of
    // StartCoroutine.
    throw std::runtime_error("sequence broke");
  }
  Coroutine DeactivatesItself() {
    steps.push_back("before");
    // The coroutine is stopped while it is itself running: its frame must stay valid until it
    // reaches the wait below, from which it is not resumed.
    gameObject().SetActive(false);
    co_await NextFrame{};
    steps.push_back("after");
  }
  bool flag = false;
};

class CoroutineTest : public ::testing::Test {
 protected:
  TestWorld test;
  Sequencer& seq = test.world().CreateObject("S").AddComponent<Sequencer>();
};

TEST_F(CoroutineTest, RunsAtOnceToTheFirstWaitAndWakesOnTheFirstFrameAtOrAfterTheDelay) {
  seq.StartCoroutine(seq.Timed(0.1f));
  EXPECT_EQ(seq.steps, std::vector<std::string>{"begin"});
  // Five frames are about 0.083 s, still short of the 0.1 s asked for.
  test.Step(5);
  EXPECT_EQ(seq.steps.size(), 1u);
  test.Step();  // 6 frames of 1/60 s reach 0.1 s
  ASSERT_EQ(seq.steps.size(), 2u);
  EXPECT_EQ(seq.steps[1], "game 6");
}

TEST_F(CoroutineTest, AZeroWaitEndsOnTheNextFrame) {
  // A wait of zero still suspends, so the second entry is missing until a frame has been stepped.
  seq.StartCoroutine(seq.Timed(0));
  EXPECT_EQ(seq.steps.size(), 1u);
  test.Step();
  EXPECT_EQ(seq.steps.size(), 2u);
}

TEST_F(CoroutineTest, GameTimeStopsAtTimeScaleZeroAndRealTimeRunsOn) {
  test.world().time().SetTimeScale(0);
  seq.StartCoroutine(seq.Timed(0.05f));
  seq.StartCoroutine(seq.Realtime(0.05f));
  // Ten frames pass about 0.167 s of real time but no game time, so just the real-time wait of
  // 0.05 s ends.
  test.Step(10);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin", "real"}));
  test.world().time().SetTimeScale(1);
  // The game wait starts from zero progress and needs three frames of 1/60 s; the fourth leaves
  // room for rounding.
  test.Step(4);
  EXPECT_EQ(seq.steps.size(), 3u);
}

TEST_F(CoroutineTest, AwaitingAChildWaitsForItToEnd) {
  seq.StartCoroutine(seq.Nested());
  EXPECT_EQ(seq.steps, std::vector<std::string>{"outer"});
  // One frame is enough for both entries: the child's end resumes the parent within the same
  // frame.
  test.Step();
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"outer", "child", "outer done"}));
}

TEST_F(CoroutineTest, WaitUntilIsTestedEachFrame) {
  seq.StartCoroutine(seq.UntilFlag());
  test.Step(3);
  EXPECT_TRUE(seq.steps.empty());
  seq.flag = true;
  test.Step();
  EXPECT_EQ(seq.steps, std::vector<std::string>{"flag"});
}

TEST_F(CoroutineTest, DeactivationStopsSequencesButDisablingTheComponentDoesNot) {
  seq.StartCoroutine(seq.Timed(0.05f));
  seq.SetEnabled(false);
  test.Step(4);
  EXPECT_EQ(seq.steps.size(), 2u) << "a disabled component's sequence goes on";

  seq.SetEnabled(true);
  seq.StartCoroutine(seq.Timed(0.05f));
  seq.gameObject().SetActive(false);
  EXPECT_EQ(seq.runningCoroutines(), 0);
  seq.gameObject().SetActive(true);
  test.Step(10);
  // The first sequence left two entries and the second its "begin"; a resumed one would have added
  // a fourth.
  EXPECT_EQ(seq.steps.size(), 3u) << "the stopped sequence never resumes";
}

TEST_F(CoroutineTest, ASequenceThatDeactivatesItsOwnObjectEndsCleanly) {
  seq.StartCoroutine(seq.DeactivatesItself());
  test.Step(3);
  EXPECT_EQ(seq.steps, std::vector<std::string>{"before"});
  EXPECT_EQ(seq.runningCoroutines(), 0);
}

TEST_F(CoroutineTest, DestroyingTheOwnerDropsItsSequences) {
  seq.StartCoroutine(seq.Timed(1));
  test.world().Destroy(seq.gameObject());
  // The wait of 1 s would end after 60 frames, so 100 are well past the moment it would have
  // resumed.
  test.Step(100);  // would touch freed memory under the sanitizer if it ran
  EXPECT_EQ(test.world().coroutines().running(), 0u);
}

TEST_F(CoroutineTest, AFailingSequenceIsLoggedAndEnds) {
  seq.StartCoroutine(seq.Failing());
  // The first frame resumes the coroutine and it throws; the second shows that it is not resumed
  // or logged again.
  test.Step(2);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Exception, "sequence broke"), 1);
  EXPECT_EQ(seq.runningCoroutines(), 0);
}

TEST_F(CoroutineTest, CannotStartOnAnInactiveObject) {
  seq.gameObject().SetActive(false);
  // A refused start returns 0 in place of an id and logs one error.
  EXPECT_EQ(seq.StartCoroutine(seq.Timed(1)), 0u);
  EXPECT_EQ(test.log().Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine::testing
