/*
 * Plays tweens, waits and callbacks chained into one sequence, which counts as a single running
 * tween. The tests build the chain, step the world frame by frame and compare the transforms, the
 * callbacks made and the running count. Sixty frames make a second, so 30 steps are 0.5 s, and
 * played() gives the time to compute expected values from. Besides plain playback they cover
 * loops, completing and killing through a step's target, a destroyed target and tweens that come
 * too late to join.
 */
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(TweenTest, ASequencePlaysItsStepsOneAfterAnotherWithWaitsAndCallbacks) {
  Transform& t = Make("T");
  Calls calls;
  // The move takes 0 to 0.5 s, the wait runs to 0.75 s and the scale to 1.25 s, which is frames
  // 30, 45 and 75. Each callback is due on the frame that ends its part.
  Tweens::Sequence()
      .Append(
          Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("moved"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] { calls.push_back("waited"); })
      .Append(Tweens::ScaleX(t, 2, 0.5f).SetEase(Ease::Linear))
      .OnComplete([&] { calls.push_back("done"); });
  EXPECT_EQ(tweens().runningCount(), 1) << "steps belong to the sequence";

  test.Step(15);
  EXPECT_NEAR(t.localPosition().y, played() / 0.5f, 1e-4f);
  EXPECT_EQ(t.localScale().x, 1) << "the second tween waits its turn";
  test.Step(15);
  EXPECT_EQ(t.localPosition().y, 1);
  EXPECT_EQ(calls, Calls{"moved"});
  // Frame 44, about 0.733 s: one frame before the wait ends.
  test.Step(14);
  EXPECT_EQ(calls.size(), 1u) << "still in the 0.25 s wait";
  test.Step();
  EXPECT_EQ(calls, (Calls{"moved", "waited"}));
  test.Step(15);
  // One second in, the scale has run 0.25 of its 0.5 s, so x is about 1.5.
  EXPECT_NEAR(t.localScale().x, 1 + (played() - 0.75f) / 0.5f, 1e-3f);
  test.Step(15);
  EXPECT_EQ(t.localScale().x, 2);
  EXPECT_EQ(calls, (Calls{"moved", "waited", "done"}));
  // Further frames would show a completion callback made twice.
  test.Step(10);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(tweens().runningCount(), 0);
}

TEST_F(TweenTest, EachStepReadsItsStartValuesWhenTheSequenceReachesIt) {
  Transform& t = Make("T");
  Tweens::Sequence()
      .Append(Tweens::LocalMoveX(t, 5, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(t, 5, 0.5f).SetEase(Ease::Linear));
  test.Step(10);
  // Moves y while the x step is still playing. The second step must start from this 3, not from
  // the 0 that held when the sequence was built. x is written back as it is, so the running step
  // is not disturbed.
  t.SetLocalPosition({t.localPosition().x, 3, 0});
  test.Step(35);
  EXPECT_EQ(t.localPosition().x, 5);
  // After 45 frames the second step is half done: 3 + 2 x 0.5 = 4.
  EXPECT_NEAR(t.localPosition().y, 3 + 2 * (played() - 0.5f) / 0.5f, 1e-3f);
}

// The creature's idle bob: up to one height, down to the other, again and again.
TEST_F(TweenTest, AnEndlessRestartLoopReturnsToTheValuesRecordedAtItsFirstStart) {
  Transform& skin = Make("Skin");
  skin.SetLocalPosition({0, 0.2f, 0});
  int laps = 0, done = 0;
  Tweens::Sequence()
      .Append(Tweens::LocalMoveY(skin, 1, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(skin, -1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++laps; })
      .SetLoops(-1, LoopType::Restart)
      .OnComplete([&] { ++done; });

  for (int lap = 0; lap < 5; ++lap) {
    SCOPED_TRACE(lap);
    test.Step(15);  // a quarter into the lap: half way up from the recorded 0.2, not from -1
    // 0.2 + 0.8 x 0.5 = 0.6. Had the lap started from the -1 where the last one ended, y would be
    // 0 here.
    EXPECT_NEAR(skin.localPosition().y, 0.6f, 1e-3f);
    test.Step(30);
    // Three quarters into the lap, half way from 1 down to -1. The callback closes the lap, so
    // this lap is not counted yet.
    EXPECT_NEAR(skin.localPosition().y, 0, 1e-3f);
    EXPECT_EQ(laps, lap);
    test.Step(15);
    EXPECT_EQ(laps, lap + 1);
  }
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tweens::Complete(skin), 0) << "an endless loop has no end to jump to";
  EXPECT_EQ(Tweens::Kill(skin), 1) << "a sequence answers for its steps' targets";
  // Killing leaves the value where it stands and makes no completion callback; the frames after it
  // show both.
  float y = skin.localPosition().y;
  test.Step(10);
  EXPECT_EQ(skin.localPosition().y, y);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, AFiniteSequenceLoopPlaysEachCycleThenCompletesOnce) {
  Transform& finger = Make("Finger");
  int taps = 0, done = 0;
  Tweens::Sequence()
      .Append(Tweens::Scale(finger, 1.5f, 0.2f))
      .Append(Tweens::Scale(finger, 1.0f, 0.2f))
      .AppendCallback([&] { ++taps; })
      .SetLoops(3)
      .OnComplete([&] { ++done; });
  // One cycle is 0.4 s, so three end at 1.2 s. One frame earlier two taps are counted and the
  // third is still due.
  test.Step(Frames(1.2) - 1);
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(done, 0);
  test.Step();
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(finger.localScale(), Vec3(1));
}

TEST_F(TweenTest, CompletingASequenceFromItsOwnCallbackFinishesItOnce) {
  Transform& t = Make("T");
  int inner = 0, done = 0;
  Tweens::Sequence()
      .Append(Tweens::LocalMoveX(t, 1, 0.2f))
      .AppendCallback([&] { EXPECT_EQ(Tweens::Complete(t), 1); })
      .Append(Tweens::LocalMoveY(t, 3, 1))
      .AppendCallback([&] { ++inner; })
      .OnComplete([&] { ++done; });
  // The callback falls due at 0.2 s, frame 12, and completes the sequence that is calling it. The
  // y tween has not begun, yet its end value 3 is applied. The update under way must then stop, or
  // the sequence would finish a second time.
  test.Step(12);
  EXPECT_EQ(t.localPosition(), Vec3(1, 3, 0));
  EXPECT_EQ(inner, 0) << "completing skips the steps' own callbacks";
  EXPECT_EQ(done, 1);
  test.Step(60);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ASequenceWhoseStepTargetWasDestroyedEndsQuietly) {
  Transform& a = Make("A");
  GameObject& bObject = world().CreateObject("B");
  bool done = false;
  Tweens::Sequence()
      .Append(Tweens::LocalMoveX(a, 1, 0.2f))
      .Append(Tweens::LocalMoveX(bObject.transform(), 1, 0.2f))
      .OnComplete([&] { done = true; });
  test.Step(5);
  // Destroyed during the first step, before the sequence reaches the tween that needs it. The
  // first step still plays to its end; the sequence then goes away without its completion
  // callback.
  world().Destroy(bObject);
  test.Step(30);
  EXPECT_EQ(a.localPosition().x, 1);
  EXPECT_FALSE(done);
  EXPECT_EQ(tweens().runningCount(), 0);
}

TEST_F(TweenTest, OnlyFreshTweensJoinASequenceAndOnlyBeforeItStarts) {
  Transform& t = Make("T");
  Tween running = Tweens::LocalMoveX(t, 1, 0.5f);
  // A wait of one second keeps the sequence alive through the whole test, so a refusal cannot come
  // from its having ended.
  TweenSequence sequence = Tweens::Sequence().AppendInterval(1);
  test.Step();
  // The sequence and the tween have both run for one frame by now, so the tween is no longer
  // fresh.
  sequence.Append(running);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "tween: cannot append"), 1);
  // This tween is fresh; it is refused because the sequence has already started.
  Tween late = Tweens::LocalMoveY(t, 1, 0.5f);
  sequence.Append(late);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "tween: cannot append"), 2);
  test.Step(30);
  EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0)) << "refused tweens play on their own";
}

}  // namespace
}  // namespace engine::testing
