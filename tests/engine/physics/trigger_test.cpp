/*
 * Pins down when colliders hear trigger calls and in which order. A typical test builds a zone and
 * a mover through the fixture, makes one change, steps the world and reads the shared log, which
 * is cleared between phases so that an expectation covers one change. A pair is entered once when
 * it begins to touch, and exited once when it parts or stops meeting the rules on layers, bodies
 * and triggers; a collider that is switched off or destroyed leaves without exits. Within a pair,
 * the collider created earlier hears its call first. Some tests change the world from inside the
 * calls, through the recorder's hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsTest {};

// Takes one pair through its whole life: apart, touching, lasting and apart again.
TEST_F(TriggerTest, EnterAndExitReachBothObjectsOnceEach) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1, true);
  GameObject& mover = Sphere("Mover", {5, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  EXPECT_THAT(calls.entries(), IsEmpty());

  MoveTo(mover, {1.4f, 0, 0});  // 1.4 < 1 + 0.5
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));
  calls.Clear();
  test.Step(3);
  EXPECT_THAT(calls.entries(), IsEmpty()) << "a lasting contact is entered once";

  // 1.6 is just beyond the 1.5 at which the spheres touch.
  MoveTo(mover, {1.6f, 0, 0});
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Exit(Mover)", "Mover.Exit(Zone)"));
  // The pair must be dropped from the physics too, not merely fall silent.
  EXPECT_EQ(physics().contactCount(), 0u);
  (void)zone;
}

// Where `first` stands in the calls, before `second`.
::testing::AssertionResult ComesBefore(const CallLog& calls, const std::string& first,
                                       const std::string& second) {
  // Looks at the first occurrence of each call. A missing one is a failure of its own, so a call
  // that did not happen cannot pass for one in the right order.
  const auto& entries = calls.entries();
  auto a = std::find(entries.begin(), entries.end(), first);
  auto b = std::find(entries.begin(), entries.end(), second);
  if (a == entries.end() || b == entries.end()) return ::testing::AssertionFailure() << "missing a call";
  if (a > b) return ::testing::AssertionFailure() << first << " came after " << second;
  return ::testing::AssertionSuccess();
}

// A new object's Start has to run before its trigger calls, whether it was made between steps or
// from inside a trigger call.
TEST_F(TriggerTest, AnObjectMadeOnATriggerStartsBeforeItsFirstContact) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1, true);
  Sphere("Other", {10, 0, 0}, 1, true);
  test.Step();

  // Placed right on the zone, so its first contact is due in the very next step.
  GameObject& made = Sphere("Made", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  made.AddComponent<Probe>(calls, "Made");
  // Made from a trigger call: it starts before the next step's calls too.
  zone.GetComponent<TriggerRecorder>()->onEnter = [&](Collider&) {
    // At the zone's first enter Made has the single Probe, so Late is created; with two around,
    // the hook does nothing more.
    if (world().FindObjectsOfType<Probe>().size() > 1) return;
    GameObject& late = Sphere("Late", {10, 0, 0}, 0.5f, false, Body::Kinematic);
    late.AddComponent<Probe>(calls, "Late");
  };
  // The first step enters Made and creates Late on top of Other, 10 units away; the second enters
  // Late.
  test.Step(2);
  EXPECT_TRUE(ComesBefore(calls, "Made.Start", "Zone.Enter(Made)"));
  EXPECT_TRUE(ComesBefore(calls, "Made.Start", "Made.Enter(Zone)"));
  EXPECT_TRUE(ComesBefore(calls, "Late.Start", "Other.Enter(Late)"));
}

// Colliders are created in the order A, B, M1, M2. One step then ends a pair and begins two, which
// makes both parts of the order visible.
TEST_F(TriggerTest, ExitsComeFirstThenEntersInTheCreationOrderOfThePairs) {
  Sphere("A", {0, 0, 0}, 1, true);
  Sphere("B", {10, 0, 0}, 1, true);
  GameObject& first = Sphere("M1", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  GameObject& second = Sphere("M2", {0, 0, 20}, 0.5f, false, Body::Kinematic);
  test.Step();
  calls.Clear();

  MoveTo(first, {10, 0, 0});
  // (B, M1) holds the older mover and (A, M2) the older zone, so the expected order shows that the
  // pair's first collider counts before its second.
  MoveTo(second, {0, 0, 0});
  test.Step();
  // Pairs in creation order of their colliders: (A, M1) ended; (A, M2) before (B, M1) began.
  EXPECT_THAT(calls.entries(), ElementsAre("A.Exit(M1)", "M1.Exit(A)", "A.Enter(M2)", "M2.Enter(A)",
                                           "B.Enter(M1)", "M1.Enter(B)"));
}

// One way for a collider to leave the physics and its counterpart for coming back. After `back`
// the two spheres must overlap again, since the test expects fresh enters.
struct LeaveCase {
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(GameObject& zone, GameObject& mover)> leave;
  std::function<void(GameObject& zone, GameObject& mover)> back;
};

class ContactsEndSilently : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Deactivating or disabling either side ends the contact without exit calls; coming back while still
// overlapping starts it again with enter calls on both sides.
TEST_P(ContactsEndSilently, WhenAColliderLeavesThePhysicsAndEnterAgainWhenItComesBack) {
  // Gives the zone a parent, which one case switches off in place of the zone itself.
  GameObject& holder = world().CreateObject("Holder");
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1, true, Body::None, &holder.transform());
  GameObject& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  ASSERT_THAT(calls.entries(), ElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));
  calls.Clear();

  GetParam().leave(zone, mover);
  // Three steps, so that an exit delivered late would show as well.
  test.Step(3);
  EXPECT_THAT(calls.entries(), IsEmpty()) << "no exit on either side";

  GetParam().back(zone, mover);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));
}

// The cases cover either side of the pair, the collider alone or the whole object, and an inactive
// parent. MoveAwayWhileDisabled also takes the mover out of reach while it is off: even the
// distance brings no exit, and it is put back before it is switched on.
INSTANTIATE_TEST_SUITE_P(
    Physics, ContactsEndSilently,
    ::testing::Values(
        LeaveCase{"DisableTriggerCollider",
                  [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetEnabled(false); },
                  [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetEnabled(true); }},
        LeaveCase{"DisableBodyCollider",
                  [](GameObject&, GameObject& mover) { mover.GetComponent<Collider>()->SetEnabled(false); },
                  [](GameObject&, GameObject& mover) { mover.GetComponent<Collider>()->SetEnabled(true); }},
        LeaveCase{"DeactivateMover", [](GameObject&, GameObject& mover) { mover.SetActive(false); },
                  [](GameObject&, GameObject& mover) { mover.SetActive(true); }},
        LeaveCase{
            "DeactivateZoneParent",
            [](GameObject& zone, GameObject&) { zone.transform().parent()->gameObject().SetActive(false); },
            [](GameObject& zone, GameObject&) { zone.transform().parent()->gameObject().SetActive(true); }},
        LeaveCase{"MoveAwayWhileDisabled",
                  [](GameObject&, GameObject& mover) {
                    mover.SetActive(false);
                    MoveTo(mover, {50, 0, 0});
                  },
                  [](GameObject&, GameObject& mover) {
                    MoveTo(mover, {0.5f, 0, 0});
                    mover.SetActive(true);
                  }}),
    CaseName());

// No step runs between the two switches, so the physics never steps with the mover off. Even so
// the old contact is gone: enters come again, without exits before them.
TEST_F(TriggerTest, DisablingAndEnablingInOneFrameStartsAFreshContact) {
  Sphere("Zone", {0, 0, 0}, 1, true);
  GameObject& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  calls.Clear();
  mover.SetActive(false);
  mover.SetActive(true);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));
}

// A callback can tell who came in through the collider it is handed. Both spheres lie within the
// box and enter it, but one carries the tag.
TEST_F(TriggerTest, TheOtherColliderTellsItsObjectsTag) {
  GameObject& finish = Box("Finish", {0, 0, 0}, {2, 2, 2}, true);
  int players = 0;
  finish.GetComponent<TriggerRecorder>()->onEnter = [&](Collider& other) {
    // The result of CompareTag adds 0 or 1.
    players += other.CompareTag("Player");
  };
  Sphere("Civilian", {0, 0, 0.5f}, 0.5f, false, Body::Kinematic);
  Sphere("Creature", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic).SetTag("Player");
  test.Step();
  EXPECT_EQ(players, 1);
}

// Switching off the component that listens does not stop its calls, unlike switching off a
// collider.
TEST_F(TriggerTest, CallsReachDisabledComponents) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1, true);
  // This is the recorder, not the collider; the zone itself stays in the physics.
  zone.GetComponent<TriggerRecorder>()->SetEnabled(false);
  GameObject& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  MoveTo(mover, {9, 0, 0});
  test.Step();
  EXPECT_THAT(calls.With("Zone."), ElementsAre("Zone.Enter(Mover)", "Zone.Exit(Mover)"));
}

// One half of a pair: whether its collider is a trigger, what kind of body it has and where that
// body sits.
struct Side {
  bool trigger;
  Body body;
  bool colliderOnChild = false;  // the collider sits on a child of the object that has the body
};
struct PairCase {
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Side first;
  Side second;
  bool meets;
};

class PairRules : public TriggerTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Makes a sphere of radius 1 for one side. With colliderOnChild the body goes to a parent named
  // "PBody" or "QBody" and the collider to a child at the same place, under the plain name.
  void Build(const std::string& name, const Side& side, Vec3 position) {
    if (!side.colliderOnChild) {
      Sphere(name, position, 1, side.trigger, side.body);
      return;
    }
    GameObject& owner = Object(name + "Body", position, side.body);
    Sphere(name, position, 1, side.trigger, Body::None, &owner.transform());
  }
};

TEST_P(PairRules, APairNeedsATriggerAndARigidBody) {
  // Centres 1 apart with radii of 1 each: every case overlaps, so a missing call can be due to the
  // rules alone.
  Build("P", GetParam().first, {0, 0, 0});
  Build("Q", GetParam().second, {1, 0, 0});
  // Without gravity and ground, the dynamic body stays where it was put.
  physics().SetGravity({0, 0, 0});
  physics().SetGroundEnabled(false);
  test.Step(2);
  if (GetParam().meets) {
    // The parent in the BodyOnTheParent case has a recorder too. The exact list shows that the
    // calls go to the object with the collider, not to the one with the body.
    EXPECT_THAT(calls.entries(), ElementsAre("P.Enter(Q)", "Q.Enter(P)"));
  } else {
    EXPECT_THAT(calls.entries(), IsEmpty());
  }
}

// A pair meets if at least one side is a trigger and at least one has a body. The first two cases
// lack a body, the third lacks a trigger, and the others have both, on the same side or on
// different ones.
INSTANTIATE_TEST_SUITE_P(
    Physics, PairRules,
    ::testing::Values(
        PairCase{"StaticTriggers", {true, Body::None}, {true, Body::None}, false},
        PairCase{"StaticTriggerAndStaticSolid", {true, Body::None}, {false, Body::None}, false},
        PairCase{"KinematicSolidsWithoutTrigger", {false, Body::Kinematic}, {false, Body::Kinematic}, false},
        PairCase{"StaticTriggerAndKinematicSolid", {true, Body::None}, {false, Body::Kinematic}, true},
        PairCase{"KinematicTriggerAndStaticSolid", {true, Body::Kinematic}, {false, Body::None}, true},
        PairCase{"KinematicTriggers", {true, Body::Kinematic}, {true, Body::Kinematic}, true},
        PairCase{"StaticTriggerAndDynamicSolid", {true, Body::None}, {false, Body::Dynamic}, true},
        PairCase{"BodyOnTheParent", {true, Body::None}, {false, Body::Kinematic, true}, true}),
    CaseName());

// Reach is a trigger that overlaps Creature, and there is a body, so the rules for pairs would be
// met. What keeps them apart is that the child's collider belongs to its parent's body.
TEST_F(TriggerTest, CollidersOfOneBodyNeverMeetEachOther) {
  GameObject& creature = Sphere("Creature", {0, 0, 0}, 1, false, Body::Kinematic);
  Sphere("Reach", {0.5f, 0, 0}, 2, true, Body::None, &creature.transform());
  test.Step(2);
  EXPECT_THAT(calls.entries(), IsEmpty());
}

// Switches a layer pair off and on again while two colliders overlap, naming the layers in either
// order.
TEST_F(TriggerTest, LayerMatrixDecidesWhichLayersMeet) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1, true);
  zone.SetLayer(8);
  GameObject& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  mover.SetLayer(9);
  physics().SetLayersCollide(8, 9, false);
  test.Step(2);
  EXPECT_THAT(calls.entries(), IsEmpty());
  EXPECT_FALSE(physics().LayersCollide(9, 8)) << "the matrix is symmetric";

  // Nothing moves here: allowing the layers is enough to start the contact at the next step.
  physics().SetLayersCollide(9, 8, true);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));

  // Layer 40 is out of range: the call logs one error that names the pair.
  physics().SetLayersCollide(8, 40, false);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Error, "physics: layer pair (8, 40)"), 1);
}

// A change that breaks the rules for a touching pair while both colliders stay enabled. The world
// is passed along because destroying a component goes through it.
struct QualifyCase {
  friend void PrintTo(const QualifyCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(World& world, GameObject& mover)> change;
};

class StopsQualifying : public TriggerTest, public ::testing::WithParamInterface<QualifyCase> {};

// Both colliders stay enabled, but the pair no longer meets the rules: that ends with exits.
TEST_P(StopsQualifying, APairThatNoLongerMeetsTheRulesEndsWithExits) {
  Sphere("Zone", {0, 0, 0}, 1, true);
  GameObject& mover = Sphere("Mover", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  // Has no effect at first, since both objects are on layer 0; it matters to the case that moves
  // the mover to layer 10.
  physics().SetLayersCollide(0, 10, false);
  test.Step();
  calls.Clear();
  GetParam().change(world(), mover);
  // Two steps leave time for a destruction that waits for the end of a frame, and show that the
  // exits are not repeated.
  test.Step(2);
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Exit(Mover)", "Mover.Exit(Zone)"));
}

// The mover's body is the only one in the pair, so destroying it or disabling it leaves two
// colliders without a body, which do not meet.
INSTANTIATE_TEST_SUITE_P(Physics, StopsQualifying,
                         ::testing::Values(QualifyCase{"LayerThatDoesNotCollide",
                                                       [](World&, GameObject& mover) { mover.SetLayer(10); }},
                                           QualifyCase{"RigidBodyDestroyed",
                                                       [](World& world, GameObject& mover) {
                                                         world.Destroy(*mover.GetComponent<Rigidbody>());
                                                       }},
                                           QualifyCase{"RigidBodyDisabled",
                                                       [](World&, GameObject& mover) {
                                                         mover.GetComponent<Rigidbody>()->SetEnabled(false);
                                                       }}),
                         CaseName());

// A collider without a body gains one by being put below it in the hierarchy and loses it when
// taken out.
TEST_F(TriggerTest, ReparentingUnderABodyMakesAColliderCount) {
  Sphere("Zone", {0, 0, 0}, 1, true);
  GameObject& carrier = Object("Carrier", {10, 0, 0}, Body::Kinematic);
  GameObject& part = Sphere("Part", {0.5f, 0, 0}, 0.5f, false);
  test.Step();
  EXPECT_THAT(calls.entries(), IsEmpty()) << "no body, no contact";

  // The part has to keep its world position, which is what `true` asks for: the carrier stands at
  // x = 10, and the zone reaches the part only within 1.5 of the origin.
  part.transform().SetParent(&carrier.transform(), true);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Part)", "Part.Enter(Zone)"));
  calls.Clear();

  // Without the carrier's body the pair breaks the rules although both colliders stay enabled, so
  // it ends with exits.
  part.transform().SetParent(nullptr, true);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Exit(Part)", "Part.Exit(Zone)"));
  calls.Clear();

  // An ancestor put under the body counts as much as the collider's own object.
  GameObject& holder = Object("Holder", {0, 0, 0}, Body::None);
  // The holder has no body, so this parent changes nothing yet.
  part.transform().SetParent(&holder.transform(), true);
  test.Step();
  EXPECT_THAT(calls.entries(), IsEmpty());
  // The part's own parent stays the same; the change happens one level further up.
  holder.transform().SetParent(&carrier.transform(), true);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Part)", "Part.Enter(Zone)"));
}

// A collider belongs to the nearest body on its object or its ancestors, whatever came and went before.
TEST_F(TriggerTest, AColliderBelongsToTheNearestBodyAsBodiesComeAndGo) {
  // Root, Middle and Part form a chain with the collider at the bottom, so a body on Middle is
  // nearer to it than the one on Root.
  GameObject& root = Object("Root", {0, 0, 0}, Body::Kinematic);
  GameObject& middle = Object("Middle", {0, 0, 0}, Body::None, &root.transform());
  GameObject& part = Sphere("Part", {0, 0, 0}, 0.5f, true, Body::None, &middle.transform());
  GameObject& bystander = Sphere("Bystander", {9, 0, 0}, 0.5f, true, Body::Kinematic);
  auto& collider = *part.GetComponent<Collider>();
  Rigidbody* rootBody = root.GetComponent<Rigidbody>();
  Rigidbody* bystanderBody = bystander.GetComponent<Rigidbody>();
  // Steps before reading, so that the physics has taken in the bodies that came or went since the
  // last check.
  auto belongs = [&] {
    test.Step();
    return collider.attachedRigidbody();
  };
  EXPECT_EQ(belongs(), rootBody);

  auto& middleBody = middle.AddComponent<Rigidbody>();
  EXPECT_EQ(belongs(), &middleBody) << "a body added between takes over";
  bystanderBody->SetEnabled(false);
  bystanderBody->SetEnabled(true);
  EXPECT_EQ(belongs(), &middleBody) << "bodies elsewhere change nothing";
  // Root's body goes first, so when Middle's goes as well there is none left above the collider.
  rootBody->SetEnabled(false);
  EXPECT_EQ(belongs(), &middleBody) << "a farther body leaving changes nothing";
  middleBody.SetEnabled(false);
  Object("Other", {20, 0, 0}, Body::Kinematic);  // takes the slot the middle body left
  EXPECT_EQ(belongs(), nullptr) << "a body that left is forgotten, even when its slot is taken again";
  // Switched back on, the root's body has to be found again through Middle, which no longer has an
  // active one.
  rootBody->SetEnabled(true);
  EXPECT_EQ(belongs(), rootBody);
  world().Destroy(*rootBody);
  EXPECT_EQ(belongs(), nullptr);
}

// Sends a dynamic sphere past three zones standing at x = 0, 4 and 8, and checks both the order of
// the calls and where the runner is when they come.
TEST_F(TriggerTest, MovingBodiesEnterAndLeaveZonesAlongTheirWay) {
  physics().SetGravity({0, 0, 0});
  // The runner's centre is at the height of the ground plane, so an enabled ground would get in
  // its way.
  physics().SetGroundEnabled(false);
  for (int i = 0; i < 3; ++i)
    Sphere("Z" + std::to_string(i), {4.0f * static_cast<float>(i), 0, 0}, 1, true);
  GameObject& runner = Sphere("Runner", {-3, 0, 0}, 0.5f, false, Body::Dynamic);
  runner.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});  // 0.2 per step

  std::vector<float> where;
  // Both hooks note the position at the moment of the call, in the same list as the calls come.
  runner.GetComponent<TriggerRecorder>()->onEnter = [&](Collider&) {
    where.push_back(runner.transform().position().x);
  };
  runner.GetComponent<TriggerRecorder>()->onExit = [&](Collider&) {
    where.push_back(runner.transform().position().x);
  };
  // 70 steps of 0.2 carry the runner from -3 to 11, past the last exit at 9.5.
  test.Step(70);

  EXPECT_THAT(calls.With("Runner."), ElementsAre("Runner.Enter(Z0)", "Runner.Exit(Z0)", "Runner.Enter(Z1)",
                                                 "Runner.Exit(Z1)", "Runner.Enter(Z2)", "Runner.Exit(Z2)"));
  // Each call comes in the first step in which the spheres touch (centres 1.5 apart) or stop touching.
  std::vector<float> expected = {-1.5f, 1.5f, 2.5f, 5.5f, 6.5f, 9.5f};
  // Must hold before the loop indexes both lists.
  ASSERT_EQ(where.size(), expected.size());
  for (size_t i = 0; i < where.size(); ++i) {
    EXPECT_GE(where[i], expected[i] - 1e-3f) << i;
    // A call may come up to one step's travel after the exact place, because contacts are checked
    // once per step; the extra 0.001 allows for rounding.
    EXPECT_LE(where[i], expected[i] + 0.2f + 1e-3f) << i;
  }
}

// The zone has no body, so nothing but its parent's transform carries it to the mover.
TEST_F(TriggerTest, CollidersFollowTheirObjectWhoeverMovesIt) {
  GameObject& carrier = world().CreateObject("Carrier");
  carrier.transform().SetPosition({20, 0, 0});
  Sphere("Zone", {20, 0, 0}, 1, true, Body::None, &carrier.transform());
  Sphere("Mover", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  EXPECT_THAT(calls.entries(), IsEmpty());

  // The zone stood on the carrier, so it lands at x = 1 too, within 1.5 of the mover.
  carrier.transform().SetPosition({1, 0, 0});  // the parent moves; the child's collider goes along
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));
}

// The builder shapes the zone, and the probe is a point chosen just inside or just outside the
// surface that results.
struct ShapeCase {
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(GameObject&)> shape;  // adds the trigger collider to the zone object at the origin
  Vec3 probe;                              // where a point-sized kinematic sphere is put
  bool inside;
};

class ShapesFollowTransform : public TriggerTest, public ::testing::WithParamInterface<ShapeCase> {};

// The probe's radius of 0.01 is smaller than each case's margin, so the enter depends on the
// zone's shape.
TEST_P(ShapesFollowTransform, ScaleAndRotationShapeTheColliders) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  GetParam().shape(zone);
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  Sphere("Probe", GetParam().probe, 0.01f, false, Body::Kinematic);
  test.Step();
  // A count of 0 or 1 also rules out a repeated enter.
  EXPECT_EQ(calls.With("Zone.Enter").size(), GetParam().inside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapesFollowTransform,
                         ::testing::Values(
                             // A sphere scales by its largest axis, whichever it is.
                             ShapeCase{"SphereScaledByLargestAxis",
                                       [](GameObject& o) {
                                         // 0.5 x 3 = 1.5 reaches the probe at x = 1.4, although
                                         // the stretched axis is y.
                                         o.transform().SetLocalScale({1, 3, 1});
                                         o.AddComponent<SphereCollider>().SetRadius(0.5f);
                                       },
                                       {1.4f, 0, 0},
                                       true},
                             ShapeCase{"SphereCenterIsLocal",
                                       [](GameObject& o) {
                                         // The scale applies to the centre as well as the radius:
                                         // the sphere sits at x = 2 with radius 1 and ends at 3,
                                         // just past the probe at 2.9.
                                         o.transform().SetLocalScale({2, 2, 2});
                                         auto& s = o.AddComponent<SphereCollider>();
                                         s.SetCenter({1, 0, 0});
                                         s.SetRadius(0.5f);
                                       },
                                       {2.9f, 0, 0},
                                       true},
                             ShapeCase{"BoxTurnedReachesAlongItsDiagonal",
                                       [](GameObject& o) {
                                         // The half diagonal of 1.414 reaches past 1.35; the
                                         // unturned box in the next case ends at 1.
                                         o.transform().SetEulerAngles({0, 45, 0});
                                         o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
                                       },
                                       {1.35f, 0, 0},
                                       true},
                             ShapeCase{"BoxUnturnedDoesNot",
                                       [](GameObject& o) {
                                         o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
                                       },
                                       {1.35f, 0, 0},
                                       false},
                             ShapeCase{"BoxScaledPerAxis",
                                       [](GameObject& o) {
                                         // A box of the default size 1 then ends at z = 0.5 x 4 =
                                         // 2, just past the probe.
                                         o.transform().SetLocalScale({1, 1, 4});
                                         o.AddComponent<BoxCollider>();
                                       },
                                       {0, 0, 1.9f},
                                       true},
                             ShapeCase{"CapsuleAlongX",
                                       [](GameObject& o) {
                                         auto& c = o.AddComponent<CapsuleCollider>();
                                         // The height includes the rounded ends, so 4 reaches x =
                                         // 2.
                                         c.SetDirection(CapsuleDirection::X);
                                         c.SetRadius(0.5f);
                                         c.SetHeight(4);
                                       },
                                       {1.9f, 0, 0},
                                       true},
                             ShapeCase{"CapsuleAlongXIsThinAcross",
                                       [](GameObject& o) {
                                         auto& c = o.AddComponent<CapsuleCollider>();
                                         // Same capsule length as before, but the probe sits off
                                         // to the side at y = 1.9, far beyond the radius.
                                         c.SetDirection(CapsuleDirection::X);
                                         c.SetHeight(4);
                                       },
                                       {0, 1.9f, 0},
                                       false},
                             ShapeCase{"CapsuleHeightScalesWithItsAxis",
                                       [](GameObject& o) {
                                         // Doubles the height to 4, so the capsule ends at y = 2,
                                         // just past the probe.
                                         o.transform().SetLocalScale({1, 2, 1});
                                         o.AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
                                       },
                                       {0, 1.9f, 0},
                                       true}),
                         CaseName());

// Lets one callback destroy, disable and add colliders while the step is still handing out its
// calls.
TEST_F(TriggerTest, CallbacksMayDestroyDisableAndAddColliders) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 2, true);
  GameObject& doomed = Sphere("Doomed", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  GameObject& late = Sphere("Late", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  // Has a body but no collider yet, so it takes no part in the first step.
  GameObject& fresh = Object("Fresh", {-0.5f, 0, 0}, Body::Kinematic);
  zone.GetComponent<TriggerRecorder>()->onEnter = [&](Collider& other) {
    // Limits the changes to the enter of Doomed, which comes before Late's because its collider is
    // older.
    if (&other.gameObject() != &doomed) return;
    world().Destroy(doomed);
    late.GetComponent<Collider>()->SetEnabled(false);  // its enter with the zone is still pending
    fresh.AddComponent<SphereCollider>().SetRadius(0.5f);
  };
  test.Step();
  // The doomed pair completes (destruction waits for the end of the frame); the disabled one never starts.
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Doomed)", "Doomed.Enter(Zone)"));
  calls.Clear();

  test.Step(2);
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Fresh)", "Fresh.Enter(Zone)"))
      << "the destroyed object leaves without exits; the new collider joins at the next step";
  // The zone and Fresh are left: Doomed is destroyed and Late is disabled.
  EXPECT_EQ(physics().colliderCount(), 2u);
}

// The bullet is created first and so hears the enter first. Destroying it there must not rob the
// target of its call, and no exit follows in the later steps.
TEST_F(TriggerTest, ACallbackMayDestroyItsOwnObjectAndTheOtherSideStillHearsTheEnter) {
  GameObject& bullet = Sphere("Bullet", {0, 0, 0}, 0.2f, true, Body::Kinematic);
  Sphere("Target", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  bullet.GetComponent<TriggerRecorder>()->onEnter = [&](Collider&) { world().Destroy(bullet); };
  test.Step(3);
  EXPECT_THAT(calls.entries(), ElementsAre("Bullet.Enter(Target)", "Target.Enter(Bullet)"));
}

// One broken position must not disturb the others: Fine still enters the zone, and Broken takes no
// part.
TEST_F(TriggerTest, AColliderWithANonFinitePositionIsLoggedOnceAndLeftOut) {
  Sphere("Zone", {0, 0, 0}, 1, true);
  GameObject& broken = Sphere("Broken", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  // NaN compares false with everything, so ordinary distance and ordering tests cannot deal with
  // such a collider.
  MoveTo(broken, {std::numeric_limits<float>::quiet_NaN(), 0, 0});
  Sphere("Fine", {0.5f, 0, 0}, 0.5f, false, Body::Kinematic);
  // Three steps with the position still broken, so an error logged at each step would be counted
  // three times.
  test.Step(3);
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Fine)", "Fine.Enter(Zone)"));
  EXPECT_EQ(test.log().CountContaining(LogLevel::Error, "physics: collider on 'Broken'"), 1);
}

}  // namespace
}  // namespace engine::testing
