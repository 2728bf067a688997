/*
 * Checks callbacks that are kept for later: those added to an Event and those queued as timers. An
 * event is raised on a snapshot of its entries, so callbacks may add and remove entries while it
 * runs. Timers are run by the world's step on real time, and not from inside the call that asks
 * for them. Both kinds can be tied to a component and are dropped once it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/events/event.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

TEST(Event, RaisesInOrderOnASnapshot) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead because the first callback captures it by reference; it gets its value before
  // the first raise.
  EventHandle second;
  event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Remove(second);                              // still called by this raise
    event.Add([&](int) { calls.push_back("late"); });  // waits for the next raise
  });
  second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  // This raise runs the "late" entry added by the previous one and adds another, which waits in
  // turn, so "late" appears once.
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

TEST(Event, ASnapshotRunsTheEntriesOfItsMomentOnly) {
  Event<int> event;
  std::vector<std::string> calls;
  EventHandle removed = event.Add([&](int v) { calls.push_back("removed " + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("kept " + std::to_string(v)); });
  auto snapshot = event.Snapshot();
  event.Remove(removed);
  event.Add([&](int) { calls.push_back("later"); });
  // The snapshot holds its own entries, so the removed callback still runs and the one added
  // afterwards does not.
  snapshot(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"removed 3", "kept 3"}));
  calls.clear();
  Event<int>().Snapshot()(1);  // an empty event's snapshot runs nothing
  EXPECT_TRUE(calls.empty());
}

TEST(Event, RemoveTakesOutOnlyTheMatchingEntryAndClearTakesAll) {
  Event<> event;
  int count = 0;
  auto a = event.Add([&] { ++count; });
  event.Add([&] { ++count; });
  EXPECT_TRUE(event.Remove(a));
  // A handle whose entry is already gone matches nothing, and Remove reports that with false.
  EXPECT_FALSE(event.Remove(a));
  event.Raise();
  EXPECT_EQ(count, 1);
  event.Clear();
  EXPECT_TRUE(event.empty());
}

class Listener : public Component {};

TEST(Event, EntriesOwnedByADestroyedComponentAreDropped) {
  TestWorld test;
  Event<> event;
  auto& listener = test.world().CreateObject("L").AddComponent<Listener>();
  int calls = 0;
  event.Add(listener, [&] { ++calls; });
  event.Raise();
  test.world().Destroy(listener.gameObject());
  // Destroy takes effect at the end of a frame, so the listener is not gone until this step.
  test.Step();
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.empty());
}

TEST(TimerQueue, RunsOnRealTimeNeverInTheAskingFrameAndDropsDeadTargets) {
  TestWorld test;
  test.world().time().SetTimeScale(0);
  auto& target = test.world().CreateObject("T").AddComponent<Listener>();
  std::vector<std::string> runs;
  test.world().timers().After(0, [&] { runs.push_back("zero"); });
  test.world().timers().After(
      0.1, [&] { runs.push_back("guarded"); }, TokenHandle(target.lifeToken()));
  test.world().timers().After(0.05, [&] { runs.push_back("half"); });
  EXPECT_TRUE(runs.empty());
  test.Step();
  EXPECT_EQ(runs, std::vector<std::string>{"zero"});
  test.world().Destroy(target.gameObject());
  // The target dies at the end of the first of these frames, about 0.033 s in, well before the
  // guarded callback is due at 0.1 s.
  test.StepSeconds(0.2);
  EXPECT_EQ(runs, (std::vector<std::string>{"zero", "half"})) << "real time runs at time scale 0";
}

TEST(TimerQueue, AnEmptyOrFailingCallbackIsLogged) {
  TestWorld test;
  test.world().timers().After(0, nullptr);
  test.world().timers().After(0, [] { throw std::runtime_error("late failure"); });
  test.Step();
  // The empty callback is logged as an exception too, and neither failure keeps the other from
  // being handled.
  EXPECT_EQ(test.log().Count(LogLevel::Exception), 2);
  EXPECT_TRUE(test.log().Contains("late failure"));
}

}  // namespace
}  // namespace engine::testing
