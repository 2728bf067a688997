// The tentacle's grab-and-eat cycle through the real creature rig and physics: reach, tip contact, pull,
// eat (and its order), release, cool-down, and the rules for which target a tentacle takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature_scene.h"
#include "engine/effects/tail_chain.h"
#include "engine/haptics/logging_haptics_backend.h"
#include "engine/physics/sphere_collider.h"
#include "game/creature/multiple_tentacle_target.h"
#include "game/economy/coin_animator.h"
#include "game/framework/delay_handler.h"

namespace game {
namespace {

using engine::Vec3;
using testing::CreatureScene;

// Returns the first active tentacle whose current target is the given one, or null. A tentacle
// that is already pulling still counts, since it keeps its current target until the release.
Tentacle* Reaching(CreatureScene& scene, const TentacleTarget& target) {
  for (Tentacle* t : scene.activeTentacles())
    if (t->CurrentEnemyTarget() == &target) return t;
  return nullptr;
}

float Distance(const engine::Transform& a, const engine::Transform& b) {
  return engine::math::Distance(a.position(), b.position());
}

// Records the steps of the eat as they happen.
struct EatLog {
  std::vector<std::string> steps;
  // Subscribes to every stage of an eat. The handlers capture this log by address, so it must not
  // be moved or copied while the scene runs.
  void Watch(CreatureScene& scene, TentacleTarget& target) {
    Templates::PlayerWallet::Instance().OnCurrencyChanged.Add([this] {
      // Coins in flight are children of the CoinAnimator. A child present at the moment the
      // currency changes therefore means that the payment came by way of a flight.
      int flying = CoinAnimator::Instance().transform().childCount();
      steps.push_back(flying > 0 ? "coin after flight" : "coin without flight");
    });
    scene.hub().OnEat.Add([this] { steps.push_back("hub"); });
    engine::Ref<TentacleTarget> watched(target);
    target.OnEat.Add([this, watched] {
      steps.push_back(watched->gameObject().activeSelf() ? "target (active)" : "target (inactive)");
    });
    // All tentacles are watched, inactive ones included, because which one will take the target
    // isn't known yet. The state is read when the event fires, so the text shows whether the
    // target was already hidden and whether the tentacle still held it.
    for (const auto& t : scene.skin().tentacles) {
      Tentacle* tentacle = t.get();
      tentacle->OnEat.Add([this, watched, tentacle] {
        steps.push_back(std::string("tentacle (target ") +
                        (watched->gameObject().activeSelf() ? "active" : "inactive") +
                        (tentacle->CurrentEnemyTarget() ? ", held)" : ", released)"));
      });
    }
  }
};

TEST(TentacleGrabTest, ATargetWalkingIntoReachIsReachedTouchedPulledAndEatenInOrder) {
  struct Case {
    bool countAsHuman;
    std::vector<std::string> steps;
    int eaten;
    int coins;
  };
  // A target that counts as human pays a coin and reaches the hub before its own OnEat; any other
  // target skips both steps. In both cases the target hears of the eat while still active, and the
  // tentacle reports it after the target is hidden but before letting go.
  const Case cases[] = {
      {true, {"coin after flight", "hub", "target (active)", "tentacle (target inactive, held)"}, 1, 1},
      {false, {"target (active)", "tentacle (target inactive, held)"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countAsHuman ? "counts as human" : "does not count");
    CreatureScene scene;
    scene.StartGame();
    TentacleTarget& target = scene.Spawn({9, 0, 0}, c.countAsHuman);
    EatLog log;
    log.Watch(scene, target);
    int grabs = 0;
    target.OnGrab.Add([&grabs] { ++grabs; });

    // Reach: the tip bends onto the target and the tentacle stretches.
    ASSERT_TRUE(scene.WalkUntil(target, Vec3(0), 3, [&] { return Reaching(scene, target) != nullptr; }));
    Tentacle& tentacle = *Reaching(scene, target);
    // The IK target is parented to the prey, so the tip keeps following it as it walks.
    EXPECT_EQ(tentacle.IKtarget->parent(), &target.transform());
    EXPECT_FLOAT_EQ(tentacle.tailAnimator->blend(), 0.3f);
    EXPECT_LT(Distance(tentacle.transform(), target.transform()), 3.5f + 1e-3f) << "within reach";

    // Contact: grab sound, a 10 ms tap, the pull begins.
    ASSERT_TRUE(scene.WalkUntil(target, Vec3(0), 3, [&] { return target.Grabbed(); }));
    // Taken in the step of the contact, as the starting point for measuring the eat time below.
    double grabbedAt = scene.test.clock().Now();
    EXPECT_EQ(grabs, 1);
    EXPECT_TRUE(tentacle.IsBusy());
    // The two parents swap roles at the contact: the target now rides on the tip, while the IK
    // target belongs to the mouth and draws the tip there.
    EXPECT_EQ(target.transform().parent(), &tentacle.endBone->transform());
    EXPECT_EQ(tentacle.IKtarget->parent(), scene.rig.mouth.get());
    EXPECT_EQ(scene.Plays("TentacleGrabSound"), 1);
    EXPECT_EQ(scene.haptics().calls().back(), (engine::HapticCall{engine::HapticCall::Kind::Vibrate, 10}));

    // Eat, eatTime after the contact.
    ASSERT_TRUE(scene.test.StepUntil([&] { return !log.steps.empty(); }, 2));
    // Time is only seen at frame boundaries, at the contact and again at the eat, hence a
    // tolerance of one and a half frames.
    EXPECT_NEAR(scene.test.clock().Now() - grabbedAt, tentacle.EatTime(), 1.5 * scene.test.frameTime());
    // Stepping stopped as soon as the first entry appeared, so finding the whole list here shows
    // that all the steps happen within one frame, in this order.
    EXPECT_EQ(log.steps, c.steps);
    EXPECT_EQ(scene.hub().EatenCount(), c.eaten);
    EXPECT_EQ(scene.Coins(), c.coins);
    EXPECT_FALSE(target.gameObject().activeSelf());

    // Release: the tip returns to rest and the tentacle cools down.
    EXPECT_EQ(tentacle.CurrentEnemyTarget(), nullptr);
    EXPECT_FALSE(tentacle.IsBusy());
    EXPECT_TRUE(tentacle.IsOnCoolDown());
    EXPECT_EQ(tentacle.IKtarget->parent(), &tentacle.transform());
    // Long enough for the blend, the tip and the stretch to finish their way back to rest.
    scene.test.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(tentacle.tailAnimator->blend(), 1.0f);
    Vec3 rest = tentacle.IKtarget->localPosition();
    EXPECT_NEAR(glm::length(rest - tentacle.OriginTargetPos()), 0, 1e-4);
    EXPECT_NEAR(tentacle.strechBone->localScale().y, tentacle.OriginScaleY(), 0.05f);
  }
}

// Tip contacts, reach enters and eligibility, delivered at exact moments without the physics.
class TentacleReachRulesTest : public ::testing::Test {
 protected:
  CreatureScene scene;

  // Tentacles ignore reach contacts until the game is launched, so each test here starts it first.
  void SetUp() override { scene.StartGame(); }
  // A target whose own collider is off, so only the contacts the test sends reach the tentacle.
  TentacleTarget& Quiet(Vec3 position) {
    TentacleTarget& target = scene.Spawn(position);
    // The collider is switched off but stays on the object, since it is still passed as the
    // argument of the contacts sent by hand.
    target.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    return target;
  }
  // Delivers a reach contact, which goes to the tentacle's own object. Tip contacts are sent to
  // the end bone's object instead.
  void Enter(Tentacle& tentacle, TentacleTarget& target) {
    tentacle.gameObject().SendTriggerEnter(*target.GetComponent<engine::Collider>());
  }
  // The tip moves as the tentacle bends, so the position has to be read afresh whenever a target
  // is placed against it.
  Vec3 Tip(Tentacle& tentacle) { return tentacle.endBone->transform().position(); }
};

TEST_F(TentacleReachRulesTest, ASecondTargetIsTakenOnlyWhenStrictlyCloserToTheTip) {
  struct Case {
    const char* name;
    float secondDistance;  // the first is 2 from the tip
    bool switches;
  };
  // With the first target 2 away, a second at 1.5 takes over, while one at exactly 2 does not: a
  // tie keeps the current target.
  const Case cases[] = {{"closer", 1.5f, true}, {"equal", 2.0f, false}, {"farther", 2.5f, false}};
  Tentacle& tentacle = scene.tentacle(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 tip = Tip(tentacle);
    TentacleTarget& first = Quiet(tip + Vec3(0, 0, 2));
    // Equal distance: the very same place, so no rounding can pick a side.
    TentacleTarget& second =
        Quiet(c.secondDistance == 2.0f ? tip + Vec3(0, 0, 2) : tip + Vec3(0, c.secondDistance, 0));
    // No step runs between the two contacts, so the tip stays where the distances were measured
    // from.
    Enter(tentacle, first);
    Enter(tentacle, second);
    EXPECT_EQ(tentacle.CurrentEnemyTarget(), c.switches ? &second : &first);
    EXPECT_EQ(tentacle.IKtarget->parent(), c.switches ? &second.transform() : &first.transform());
    // The same tentacle serves all the cases. Destroying both targets makes it let go, and the
    // full second outlasts its half-second cool-down, so the next case starts with a free
    // tentacle.
    scene.world().Destroy(first.gameObject());
    scene.world().Destroy(second.gameObject());
    scene.test.StepSeconds(1);  // released, cooled down
    ASSERT_EQ(tentacle.CurrentEnemyTarget(), nullptr);
    ASSERT_FALSE(tentacle.IsOnCoolDown());
  }
}

TEST_F(TentacleReachRulesTest, IneligibleTargetsAreNeverReachedFor) {
  Tentacle& tentacle = scene.tentacle(0);
  TentacleTarget& grabbed = Quiet(Tip(tentacle));
  // Called directly, this marks the target as grabbed without a second tentacle having to hold it.
  grabbed.Grab();
  Enter(tentacle, grabbed);
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), nullptr) << "held by another tentacle";

  TentacleTarget& hidden = Quiet(Tip(tentacle));
  hidden.SetInOrderToGrab(false);
  Enter(tentacle, hidden);
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), nullptr) << "not in order to grab";
  hidden.SetInOrderToGrab(true);
  // The earlier contact was refused, so a fresh one is sent now that the target is in order.
  Enter(tentacle, hidden);
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), &hidden) << "once it is in order";

  engine::GameObject& scenery = scene.world().CreateObject("Lamp");
  auto& lamp = scenery.AddComponent<engine::SphereCollider>();
  // Frees the tentacle from the hidden target. Waiting 0.6 s then passes the 0.5 s cool-down, so
  // the empty result below is due to the lamp and not to a paused reach.
  tentacle.BreakConnectionSight();
  scene.test.StepSeconds(0.6);
  tentacle.gameObject().SendTriggerEnter(lamp);
  // The lamp is offered to both the reach and the tip, as each has its own contact handling.
  tentacle.endBone->gameObject().SendTriggerEnter(lamp);
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), nullptr) << "no TentacleTarget";

  scene.hub().CallOnWinLevel();  // the try is over
  TentacleTarget& late = Quiet(Tip(tentacle));
  Enter(tentacle, late);
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), nullptr) << "the game is not launched";
}

TEST_F(TentacleReachRulesTest, ATipContactTakesTheCurrentTargetWhicheverGrabbableTouched) {
  Tentacle& tentacle = scene.tentacle(0);
  // The reached target lies 1 away from the tip and the bystander right at it, so the target that
  // touches isn't the one being reached for.
  TentacleTarget& reached = Quiet(Tip(tentacle) + Vec3(0, 0, 1));
  TentacleTarget& bystander = Quiet(Tip(tentacle));
  Enter(tentacle, reached);
  scene.test.StepSeconds(0.2);
  EXPECT_NEAR(tentacle.strechBone->localScale().y, 1.5f, 1e-4) << "stretched by 1.5 over 0.2 s";

  // The bystander's contact only triggers the grab. What gets taken is the tentacle's current
  // target.
  tentacle.endBone->gameObject().SendTriggerEnter(*bystander.GetComponent<engine::Collider>());
  EXPECT_TRUE(reached.Grabbed());
  EXPECT_FALSE(bystander.Grabbed());
  EXPECT_TRUE(tentacle.IsBusy());
  // Pulling: further contacts and reach are ignored, and nothing makes it let go.
  tentacle.endBone->gameObject().SendTriggerEnter(*bystander.GetComponent<engine::Collider>());
  // The bystander is still free to grab, so only the tentacle being busy can turn it away.
  Enter(tentacle, bystander);
  tentacle.BreakConnectionSight();
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), &reached);
  EXPECT_EQ(scene.Plays("TentacleGrabSound"), 1);

  // The tip arcs to the mouth in one jump of height 0.3 over the eat time (linear), the target is pulled
  // onto the tip in 0.3 s and the stretch goes back in 0.2 s.
  Vec3 from = tentacle.IKtarget->localPosition();
  // Half of the 0.5 s eat time. The local position is relative to the mouth, so a linear path has
  // halved x and z, and the jump is at its peak: y is half the starting height plus 0.3.
  scene.test.StepSeconds(0.25);
  Vec3 half = tentacle.IKtarget->localPosition();
  EXPECT_NEAR(half.x, from.x * 0.5f, 0.05f);
  EXPECT_NEAR(half.z, from.z * 0.5f, 0.05f);
  EXPECT_NEAR(half.y - from.y * 0.5f, 0.3f, 0.02f);
  // The stretch needs 0.2 s to go back and 0.25 s have passed.
  EXPECT_NEAR(tentacle.strechBone->localScale().y, 1.0f, 1e-4);
  // Brings the total to 0.31 s, just past the 0.3 s that the target needs to arrive on the tip.
  scene.test.StepSeconds(0.06);
  EXPECT_NEAR(glm::length(reached.transform().localPosition()), 0, 1e-4);
}

// Contacts come only on entering: what was already inside before the tentacle cared is looked at then.
TEST(TentacleGrabTest, ATargetAlreadyWithinReachWhenTheTryStartsIsReachedFor) {
  CreatureScene scene;
  scene.TipsOff();
  TentacleTarget& target = scene.Spawn({1.5f, 0, 0});
  scene.test.Step(3);  // its reach contacts came before the try and were ignored
  ASSERT_EQ(Reaching(scene, target), nullptr);
  // The test doesn't step between this call and the check, so the target has to be found by the
  // start itself and not by a new contact.
  scene.StartGame();
  EXPECT_NE(Reaching(scene, target), nullptr);
}

TEST(TentacleGrabTest, ATentacleStartingToReachForATargetItsTipAlreadyTouchesGrabsIt) {
  CreatureScene scene;
  scene.StartGame();
  // Puts every active tentacle on cool-down, so the target can touch a tip while nobody is
  // reaching for it.
  for (Tentacle* t : scene.activeTentacles())
    t->BreakConnectionSight();  // reach off for the cool-down; the tips stay on
  Tentacle& tentacle = scene.tentacle(0);
  TentacleTarget& target = scene.Spawn(tentacle.endBone->transform().position());
  // Uses up the tip's only enter contact. The target then stays put, so a later grab can't come
  // from a second one.
  scene.test.Step();  // the tip's contact: nobody reached for it yet
  ASSERT_FALSE(target.Grabbed());
  ASSERT_TRUE(tentacle.IsOnCoolDown());

  // One second leaves room for the half-second cool-down to end and for the reach to begin.
  ASSERT_TRUE(scene.test.StepUntil([&] { return Reaching(scene, target) != nullptr; }, 1));
  EXPECT_TRUE(target.Grabbed()) << "in the step it started reaching";
  EXPECT_EQ(Reaching(scene, target), &tentacle);
  EXPECT_TRUE(tentacle.IsBusy());
}

TEST(TentacleGrabTest, TwoTentaclesReachingForOneTargetLeaveItToTheOneThatTouches) {
  CreatureScene scene;
  scene.StartGame();
  // Between tentacles 0 (at 0 degrees) and 1 (at 60): inside both reach spheres.
  TentacleTarget& target = scene.Spawn(Vec3(std::sin(0.52f), 0, std::cos(0.52f)) * 3.3f);
  scene.test.Step(2);
  Tentacle& a = scene.tentacle(0);
  Tentacle& b = scene.tentacle(1);
  ASSERT_EQ(a.CurrentEnemyTarget(), &target);
  ASSERT_EQ(b.CurrentEnemyTarget(), &target);

  ASSERT_TRUE(scene.test.StepUntil([&] { return target.Grabbed(); }, 2));
  // Which tip touches first is left open. The busy tentacle is the holder, and the rules below
  // apply to whichever one lost.
  Tentacle& holder = a.IsBusy() ? a : b;
  Tentacle& other = a.IsBusy() ? b : a;
  EXPECT_TRUE(holder.IsBusy());
  EXPECT_EQ(holder.CurrentEnemyTarget(), &target);
  // The loser is treated as if its target had escaped: it lets go, cools down and has its reach
  // trigger switched off.
  EXPECT_EQ(other.CurrentEnemyTarget(), nullptr);
  EXPECT_TRUE(other.IsOnCoolDown());
  EXPECT_FALSE(other.targetTrigger->enabled());
  // Time enough for the eat to finish. One eat and one grab sound show that the second tentacle
  // did not take part.
  scene.test.StepSeconds(1);
  EXPECT_EQ(scene.hub().EatenCount(), 1);
  EXPECT_EQ(scene.Plays("TentacleGrabSound"), 1);
}

TEST(TentacleGrabTest, ATargetWalkingBeyondTheBreakDistanceIsReleasedAndReachPausesHalfASecond) {
  CreatureScene scene;
  scene.StartGame();
  scene.TipsOff();
  Tentacle& tentacle = scene.tentacle(0);
  EXPECT_FLOAT_EQ(tentacle.breakDistance, 4) << "3, and 1 more for the manager's sizing";
  // The horizontal direction from the centre towards this tentacle. Height is zeroed first, so the
  // target moves straight outwards on the ground.
  Vec3 out = glm::normalize(tentacle.transform().position() * Vec3(1, 0, 1));
  TentacleTarget& target = scene.Spawn(out * 3.0f);
  scene.test.Step(2);
  ASSERT_EQ(tentacle.CurrentEnemyTarget(), &target);

  // Held while it is within the break distance of the tentacle (even outside the reach sphere), released
  // in the first frame it is farther.
  bool released = false;
  // Moves outwards by 0.02 per step. Since d is measured from the world origin and the break
  // distance from the tentacle, the real distance is worked out each time.
  for (float d = 3.0f; d < 5.0f && !released; d += 0.02f) {
    target.transform().SetPosition(out * d);
    scene.test.Step();
    float distance = Distance(tentacle.transform(), target.transform());
    released = tentacle.CurrentEnemyTarget() == nullptr;
    // Compares both ways in each step, so a release that comes too early fails just like one that
    // comes too late.
    ASSERT_EQ(released, distance > tentacle.breakDistance) << "at " << distance;
  }
  ASSERT_TRUE(released);
  EXPECT_TRUE(tentacle.IsOnCoolDown());
  EXPECT_FALSE(tentacle.targetTrigger->enabled());

  // A target standing in reach meanwhile is taken only once the cool-down is over.
  TentacleTarget& next = scene.Spawn(out * 2.5f);
  double releasedAt = scene.test.clock().Now();
  ASSERT_TRUE(scene.test.StepUntil([&] { return !tentacle.IsOnCoolDown(); }, 1));
  EXPECT_NEAR(scene.test.clock().Now() - releasedAt, 0.5, 1.5 * scene.test.frameTime());
  EXPECT_TRUE(tentacle.targetTrigger->enabled());
  // Gives the trigger, now enabled again, time to report the target standing inside it.
  scene.test.Step(2);
  EXPECT_EQ(tentacle.CurrentEnemyTarget(), &next);
}

TEST(TentacleGrabTest, ATargetThatVanishesWhileReachedForIsReleasedByTheNextFrame) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because none of the lambdas in the table captures
    // anything.
    void (*vanish)(engine::World&, TentacleTarget&);
  };
  const Case cases[] = {
      {"deactivated", [](engine::World&, TentacleTarget& t) { t.gameObject().SetActive(false); }},
      {"destroyed", [](engine::World& w, TentacleTarget& t) { w.Destroy(t.gameObject()); }},
      {"its object destroyed",
       [](engine::World& w, TentacleTarget& t) { w.Destroy(t.transform().parent()->gameObject()); }},
      // After the frame's updates have run: the release must still come before the destroy takes effect.
      {"destroyed late in the frame",
       [](engine::World&, TentacleTarget& t) {
         // The delayed call runs after this lambda has returned, so it keeps a copy of the
         // object's pointer.
         engine::GameObject* object = &t.gameObject();
         DelayHandler::Instance().DelayedCallCoroutine(0, [object] { object->world().Destroy(*object); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreatureScene scene;
    scene.StartGame();
    scene.TipsOff();
    Tentacle& tentacle = scene.tentacle(0);
    Vec3 out = glm::normalize(tentacle.transform().position() * Vec3(1, 0, 1));
    // The target rides on a parent object, so that one case can destroy the parent and take the
    // target with it.
    engine::GameObject& holder = scene.world().CreateObject("Car");
    holder.transform().SetPosition(out * 3.0f);
    TentacleTarget& target = scene.Spawn(out * 3.0f);
    target.transform().SetParent(&holder.transform());
    scene.test.Step(2);
    ASSERT_EQ(tentacle.CurrentEnemyTarget(), &target);
    // At this point the IK target is a child of the prey and would be destroyed along with it. Its
    // address is kept to prove later that the same object survived.
    engine::Transform* ikTarget = tentacle.IKtarget.get();

    c.vanish(scene.world(), target);
    scene.test.Step(2);
    EXPECT_EQ(tentacle.CurrentEnemyTarget(), nullptr);
    EXPECT_TRUE(tentacle.IsOnCoolDown());
    // Asserted before the next line uses the pointer, so a lost IK target ends the test instead of
    // being dereferenced.
    ASSERT_EQ(tentacle.IKtarget.get(), ikTarget) << "the IK target was saved from going with the target";
    EXPECT_EQ(tentacle.IKtarget->parent(), &tentacle.transform());
    scene.test.StepSeconds(0.4);
    EXPECT_NEAR(glm::length(tentacle.IKtarget->localPosition() - tentacle.OriginTargetPos()), 0, 1e-4);
  }
}

TEST(TentacleGrabTest, EachBoneSizeCallLengthensTheBreakDistanceByOneAndFinishesTheLastResize) {
  CreatureScene scene;
  Tentacle& tentacle = scene.tentacle(0);
  float before = tentacle.breakDistance;
  tentacle.SetBoneSize(2);
  // Starts while the resize to 2 is still running. No step has been made, so a scale of 2 can only
  // come from that resize being completed at once.
  tentacle.SetBoneSize(3);
  EXPECT_FLOAT_EQ(tentacle.transform().localScale().x, 2) << "the running resize jumped to its end";
  tentacle.SetBoneSize(3);
  // Three calls add 3, although the last one asked for the same size as the one before.
  EXPECT_FLOAT_EQ(tentacle.breakDistance, before + 3);
  scene.test.StepSeconds(0.31);
  EXPECT_EQ(tentacle.transform().localScale(), Vec3(3));
}

TEST(TentacleGrabTest, APartedTargetIsGrabbableOnePartAtATimeLastPartFirst) {
  MultipleTentacleTarget* parts = nullptr;
  // Declared before the scene, whose setup function fills it and the pointer above.
  std::vector<TentacleTarget*> targets;
  CreatureScene scene({}, [&](engine::World& world) {
    engine::GameObject& car = world.CreateObject("Car");
    // Far away from the creature, so only the direct Grab calls below affect the parts.
    car.transform().SetPosition({50, 0, 0});
    for (const char* name : {"Cabin", "Wheels", "Turret"})
      targets.push_back(&world.CreateObject(name, &car.transform()).AddComponent<TentacleTarget>());
    parts = &car.AddComponent<MultipleTentacleTarget>();
    for (TentacleTarget* t : targets)
      parts->tentacleTargets.emplace_back(t);
  });
  // Gives one digit per part in list order (Cabin, Wheels, Turret), where 1 means it may be
  // grabbed now.
  auto grabbable = [&] {
    std::string open;
    for (TentacleTarget* t : targets)
      open += t->InOrderToGrab() ? "1" : "0";
    return open;
  };
  // Only the Turret, last in the list, is open at first. Each grab opens the part before it, and
  // parts already grabbed keep their 1, so the string fills up from the right.
  EXPECT_EQ(grabbable(), "001");
  targets[2]->Grab();
  EXPECT_EQ(grabbable(), "011");
  targets[1]->Grab();
  EXPECT_EQ(grabbable(), "111");
  targets[0]->Grab();
  EXPECT_EQ(parts->CurrentTarget(), targets[0]) << "the last part stays on top";
}

}  // namespace
}  // namespace game
