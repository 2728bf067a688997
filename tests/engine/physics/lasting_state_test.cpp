/*
 * Runs one scenario over many kinds of change: a trigger zone and a kinematic probe stand apart
 * for fifty steps without a call, then one edit makes them overlap, and the very next step must
 * deliver both enters. Each StillCase supplies a builder for the zone's collider and the edit,
 * while the fixture's log collects what the recorders on the two objects hear. The builder has to
 * run before the zone is marked as a trigger, since the collider must exist by then. A separate
 * test sends a zone a million units away and back, to show that extreme coordinates leave nothing
 * stale behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The physics keeps what did not change from one step to the next (a collider's place in the grids, its
// shape in the world); whatever changes, after however long a still spell, must show at the next step.
struct StillCase {
  // GoogleTest finds this friend through the argument's type and prints the name on failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(GameObject&)> shape;  // adds the zone's collider; the zone stands at x = 2.5
  // Must leave zone and probe overlapping, because the test expects the enters in every case.
  std::function<void(GameObject& zone, GameObject& probe)> change;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class StillThenChanged : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillThenChanged, TheChangeShowsAtTheNextStep) {
  GameObject& holder = world().CreateObject("Holder");
  GameObject& zone = Object("Zone", {2.5f, 0, 0}, Body::None, &holder.transform());
  GetParam().shape(zone);
  zone.GetComponent<Collider>()->SetIsTrigger(true);
  GameObject& probe = Sphere("Probe", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  // The empty log after this proves that the gap is real: for a ball of radius 1 the centres are
  // 2.5 apart and the radii add up to 1.5.
  test.Step(50);
  ASSERT_THAT(calls.entries(), IsEmpty());

  GetParam().change(zone, probe);
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Probe)", "Probe.Enter(Zone)"));
}

// The radius is captured by value, so the builder stays usable after this call has returned.
auto Ball(float radius) {
  return [radius](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(radius); };
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StillThenChanged,
    ::testing::Values(StillCase{"ZoneMovesWithinItsColumn", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  // 1.4 is below the 1.5 at which the spheres touch. With columns
                                  // 4 wide, the zone's x range goes from 1.5..3.5 to 0.4..2.4:
                                  // same column, different box.
                                  MoveTo(zone, {1.4f, 0, 0});
                                }},
                      StillCase{"ZoneMovesAcrossColumns", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  // As close as the case before, but the x range -2.4..-0.4 lies
                                  // on the other side of zero, in another column.
                                  MoveTo(zone, {-1.4f, 0, 0});
                                }},
                      StillCase{"ProbeMoves", Ball(1),
                                [](GameObject&, GameObject& probe) {
                                  MoveTo(probe, {1.6f, 0, 0});
                                }},
                      StillCase{"ZoneGrows", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  // The transform stays untouched; the new reach of 2.6 + 0.5 =
                                  // 3.1 covers the distance of 2.5.
                                  zone.GetComponent<SphereCollider>()->SetRadius(2.6f);
                                }},
                      StillCase{"ZoneCentreShifts", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  zone.GetComponent<SphereCollider>()->SetCenter({-1.6f, 0, 0});
                                }},
                      StillCase{"ParentMoves", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  // Moves the holder alone: the zone's local position is
                                  // unchanged, yet its world x becomes 2.5 - 1.6 = 0.9.
                                  zone.transform().parent()->SetPosition({-1.6f, 0, 0});
                                }},
                      StillCase{"ZoneScales", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  zone.transform().SetLocalScale({2.6f, 2.6f, 2.6f});
                                }},
                      StillCase{"ZoneTurns",
                                [](GameObject& o) {
                                  o.AddComponent<BoxCollider>().SetSize({0.2f, 1, 5.5f});
                                },
                                [](GameObject& zone, GameObject&) {
                                  // The long side, half of 5.5, swings from z to x, so the box
                                  // reaches x = 2.5 - 2.75 = -0.25, within the probe.
                                  zone.transform().SetEulerAngles({0, 90, 0});
                                }},
                      StillCase{"BoxGrows",
                                [](GameObject& o) {
                                  o.AddComponent<BoxCollider>().SetSize({1, 1, 1});
                                },
                                [](GameObject& zone, GameObject&) {
                                  // The near face goes from x = 2 to 2.5 - 2.7 = -0.2.
                                  zone.GetComponent<BoxCollider>()->SetSize({5.4f, 1, 1});
                                }},
                      StillCase{"CapsuleLiesDown",
                                [](GameObject& o) {
                                  auto& capsule = o.AddComponent<CapsuleCollider>();
                                  capsule.SetRadius(0.3f);
                                  capsule.SetHeight(5.6f);
                                },
                                [](GameObject& zone, GameObject&) {
                                  // Lying along x, the capsule reaches 2.5 - 2.8 = -0.3; upright
                                  // it came no nearer than 2.2.
                                  zone.GetComponent<CapsuleCollider>()->SetDirection(CapsuleDirection::X);
                                }},
                      StillCase{"CapsuleStretches",
                                [](GameObject& o) {
                                  auto& capsule = o.AddComponent<CapsuleCollider>();
                                  capsule.SetRadius(0.3f);
                                  capsule.SetDirection(CapsuleDirection::X);
                                },
                                [](GameObject& zone, GameObject&) {
                                  zone.GetComponent<CapsuleCollider>()->SetHeight(5.6f);
                                }},
                      StillCase{"ZoneMovedWhileOff", Ball(1),
                                [](GameObject& zone, GameObject&) {
                                  // The move happens while the zone is out of the physics, so its
                                  // place has to be taken afresh on return.
                                  zone.SetActive(false);
                                  MoveTo(zone, {1.4f, 0, 0});
                                  zone.SetActive(true);
                                }}),
    CaseName());

class FarAway : public PhysicsTest {};

TEST_F(FarAway, AZoneTeleportedFarAndBackIsFoundWhereItIs) {
  GameObject& zone = Sphere("Zone", {1.2f, 0, 0}, 1, true);
  Sphere("Probe", {0, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  ASSERT_THAT(calls.entries(), ElementsAre("Zone.Enter(Probe)", "Probe.Enter(Zone)"));
  calls.Clear();
  MoveTo(zone, {1e6f, 0, -1e6f});
  test.Step(20);
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Exit(Probe)", "Probe.Exit(Zone)"));
  calls.Clear();
  MoveTo(zone, {1.2f, 0, 0});
  test.Step();
  EXPECT_THAT(calls.entries(), ElementsAre("Zone.Enter(Probe)", "Probe.Enter(Zone)"));
}

}  // namespace
}  // namespace engine::testing
