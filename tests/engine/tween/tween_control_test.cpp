/*
 * Checks how running tweens end: completing one jumps it to its end value and runs its callback,
 * while killing one, or destroying its target, stops it without the callback. The tests start
 * tweens and step frames of 1/60 s, so 0.1 s takes 6 steps and 0.5 s takes 30. Complete and Kill
 * act at once, so their results are checked without a step in between. Callbacks may themselves
 * start or end tweens.
 */
#include <stdexcept>

#include "tween_fixture.h"

namespace engine::testing {
namespace {

class Gauge : public Component {
 public:
  float fill = 0;
};

// The head pulse: complete what runs on the head, punch it, and settle it with a short scale tween.
TEST_F(TweenTest, CompletingATargetJumpsEachTweenToItsEndAndRunsItsCallbackOnce) {
  Transform& head = Make("Head");
  int punches = 0;
  auto pulse = [&] {
    // Completing comes before the new punch because a punch returns to the scale it started from;
    // begun halfway through another tween, it would settle on a halfway value. It also keeps the
    // new punch out of the count.
    int completed = Tweens::Complete(head);
    Tweens::PunchScale(head, Vec3(0.2f), 0.3f, 10, 1).OnComplete([&] {
      ++punches;
      Tweens::Scale(head, 1.5f, 0.1f);
    });
    return completed;
  };
  Tweens::Scale(head, 1.2f, 0.3f);  // an upgrade tween
  test.Step(5);
  EXPECT_EQ(pulse(), 1);
  EXPECT_EQ(head.localScale(), Vec3(1.2f)) << "the upgrade tween jumped to its end";
  test.Step(5);
  EXPECT_NE(head.localScale(), Vec3(1.2f));
  EXPECT_EQ(pulse(), 1);
  EXPECT_EQ(head.localScale(), Vec3(1.2f)) << "a punch ends on its start";
  EXPECT_EQ(punches, 1);
  EXPECT_EQ(tweens().runningCount(), 2) << "the settle tween made by the callback was not completed with it";
  // The second punch takes 18 frames and the settle tween from its callback about 6 more, so 30
  // frames finish both and leave the scale at 1.5.
  test.Step(30);
  EXPECT_EQ(punches, 2);
  EXPECT_EQ(head.localScale(), Vec3(1.5f));
  EXPECT_EQ(Tweens::Complete(head), 0);
  EXPECT_EQ(punches, 2);
}

TEST_F(TweenTest, ATweenCompletedBeforeItsFirstUpdateStillLandsOnItsEnd) {
  Transform& t = Make("T");
  t.SetLocalPosition({1, 1, 1});
  int done = 0;
  // Still inside its 2 s delay, the move counts as one of the two completed and lands on its end.
  Tweens::LocalMove(t, {4, 5, 6}, 1).SetDelay(2).OnComplete([&] { ++done; });
  Tweens::PunchScale(t, Vec3(1), 1);
  EXPECT_EQ(Tweens::Complete(t), 2);
  EXPECT_EQ(t.localPosition(), Vec3(4, 5, 6));
  EXPECT_EQ(t.localScale(), Vec3(1));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillStopsATargetsTweensWhereTheyAreWithoutCallbacks) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  bool aDone = false, bDone = false;
  Tweens::LocalMoveX(a, 1, 0.5f).OnComplete([&] { aDone = true; });
  Tweens::LocalMoveX(a, 1, 0.5f);
  Tween bTween = Tweens::LocalMoveX(b, 1, 0.5f).OnComplete([&] { bDone = true; });
  // 10 of 30 frames leave both targets partway; the 30 that follow carry b past its end while a
  // must not move.
  test.Step(10);
  EXPECT_EQ(Tweens::Kill(a), 2);
  float stopped = a.localPosition().x;
  test.Step(30);
  EXPECT_EQ(a.localPosition().x, stopped);
  EXPECT_FALSE(aDone);
  EXPECT_TRUE(bDone);
  EXPECT_EQ(b.localPosition().x, 1);
  EXPECT_FALSE(bTween.active());
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndMakeTweens) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Transform& c = Make("C");
  int aDone = 0, bDone = 0, cDone = 0;
  Tweens::LocalMoveX(a, 1, 0.1f).OnComplete([&] {
    ++aDone;
    Tweens::Complete(a);  // itself: already finished, no second call
    Tweens::Kill(b);
    Tweens::Complete(c);
  });
  Tweens::LocalMoveX(b, 1, 1).OnComplete([&] { ++bDone; });
  Tweens::LocalMoveX(c, 1, 1).OnComplete([&] { ++cDone; });
  // The first tween lasts 6 frames, so its callback runs in the next step, before b, which was
  // made later, has its turn.
  test.Step(5);
  float bBefore = b.localPosition().x;
  test.Step();
  EXPECT_EQ(b.localPosition().x, bBefore) << "killed before its turn in the same pass";
  EXPECT_EQ(c.localPosition().x, 1);
  EXPECT_EQ(aDone + cDone, 2);
  // 60 frames cover b's whole second, so a sum still at 2 shows that its callback stayed silent.
  test.Step(60);
  EXPECT_EQ(aDone + bDone + cDone, 2);
}

// The gun's recoil: out, and back again from the completion callback.
TEST_F(TweenTest, ATweenMadeInACallbackStartsOnTheNextFrame) {
  Transform& gun = Make("Gun");
  int back = 0;
  Tweens::LocalMoveZ(gun, -0.2f, 0.1f).OnComplete([&] {
    Tweens::LocalMoveZ(gun, 0, 0.1f).OnComplete([&] { ++back; });
  });
  test.Step(6);
  EXPECT_EQ(gun.localPosition().z, -0.2f);
  EXPECT_EQ(tweens().runningCount(), 1);
  // The return tween's first frame; with the 5 below it makes the 6 frames of 0.1 s.
  test.Step();
  EXPECT_GT(gun.localPosition().z, -0.2f);
  test.Step(5);
  EXPECT_EQ(gun.localPosition().z, 0);
  EXPECT_EQ(back, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetWasDestroyedEndsWithoutCallbacksOrAccess) {
  GameObject& enemy = world().CreateObject("Enemy");
  Gauge& gauge = world().CreateObject("Bar").AddComponent<Gauge>();
  bool moved = false, filled = false;
  Tweens::LocalMoveX(enemy.transform(), 1, 0.5f).OnComplete([&] { moved = true; });
  // The lambdas hide the gauge from the tween, so SetTarget is what ties the two together; without
  // it the getter would go on reading a destroyed component.
  Tweens::To([g = &gauge] { return g->fill; }, [g = &gauge](float v) { g->fill = v; }, 1.0f, 0.5f)
      .SetTarget(gauge)
      .OnComplete([&] { filled = true; });
  test.Step(5);
  world().Destroy(enemy);
  world().Destroy(gauge.gameObject());
  test.Step(2);  // destroyed at the end of the first frame, dropped by the second
  EXPECT_EQ(tweens().runningCount(), 0);
  test.Step(30);
  EXPECT_FALSE(moved);
  EXPECT_FALSE(filled);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
  Transform& scaled = Make("Scaled");
  Transform& unscaled = Make("Unscaled");
  world().time().SetTimeScale(0);
  Tweens::LocalMoveX(scaled, 1, 0.5f);
  Tweens::LocalMoveX(unscaled, 1, 0.5f).SetUpdate(true);
  test.Step(30);
  EXPECT_EQ(scaled.localPosition().x, 0);
  EXPECT_EQ(unscaled.localPosition().x, 1);
  // At double speed 15 frames play 15/60 x 2 = 0.5 s, the scaled tween's full length.
  world().time().SetTimeScale(2);
  test.Step(15);
  EXPECT_EQ(scaled.localPosition().x, 1);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOtherTweensGoOn) {
  Transform& t = Make("T");
  bool other = false;
  Tweens::LocalMoveX(t, 1, 0.1f).OnComplete([] { throw std::runtime_error("recoil broke"); });
  Tweens::LocalMoveY(t, 1, 0.1f).OnComplete([&] { other = true; });
  test.Step(6);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Exception, "recoil broke"), 1);
  EXPECT_TRUE(other);
}

TEST_F(TweenTest, AHandleOfARemovedTweenDoesNothingToTheTweenThatReusesItsSlot) {
  Transform& t = Make("T");
  Tween old = Tweens::LocalMoveX(t, 1, 0.1f);
  test.Step(6);
  EXPECT_FALSE(old.active());
  // The finished tween's slot is free again; calls through the old handle must leave the new tween
  // running to 2 without the failing callback.
  Tween fresh = Tweens::LocalMoveX(t, 2, 0.1f);
  old.Kill();
  old.Complete();
  old.SetEase(Ease::InBack).OnComplete([] { FAIL() << "not this tween's callback"; });
  EXPECT_TRUE(fresh.active());
  test.Step(6);
  EXPECT_EQ(t.localPosition().x, 2);
}

}  // namespace
}  // namespace engine::testing
