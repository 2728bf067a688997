/*
 * Pins down how object references and transforms behave inside a small world. The transform tests
 * write local or world values on one object and read the result on another further down the
 * hierarchy, so a stale cached value shows up as a wrong position. Reads placed between the writes
 * are part of the checks: they fill the caches that the next write has to invalidate. Destruction
 * takes effect by the end of a step, while transform writes are visible at the next read. The
 * rotation helpers are checked last, without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

// Compares axis by axis so that a failure names the axis that is off. The default tolerance
// absorbs the rounding of composed rotations; angles in degrees are compared with a wider one.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Ref, ReadsAsNullAfterDestructionAndComparesByObject) {
  TestWorld test;
  GameObject& object = test.world().CreateObject("O");
  // A Ref can be made from a reference or from a pointer, and both must compare equal because they
  // stand for the same object.
  Ref<GameObject> a = object;
  Ref<GameObject> b = &object;
  Ref<Transform> transform = object.transform();
  EXPECT_EQ(a, b);
  EXPECT_TRUE(transform);
  // `object` is a plain reference and must not be used from here on; after the step, the Refs are
  // what can still be asked.
  test.world().Destroy(object);
  test.Step();
  EXPECT_FALSE(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_FALSE(transform) << "a transform dies with its object";
  EXPECT_FALSE(Ref<GameObject>().IsDestroyed()) << "never set is not the same as destroyed";
}

TEST(Transform, WorldValuesComposeThroughParents) {
  TestWorld test;
  GameObject& parent = test.world().CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = test.world().CreateObject("Child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // Local +z of a parent turned 90 degrees about y points along world +x; scale 2 doubles the offset.
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});

  // World (10, 4, 0) lies 4 above the parent. The turn about y leaves that direction alone and the
  // parent's scale of 2 is divided out, which gives (0, 2, 0).
  child.transform().SetPosition({10, 4, 0});
  ExpectNear(child.transform().localPosition(), {0, 2, 0});
  ExpectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, ChildrenFollowEveryWriteThatChangesAValueAndOnlyThose) {
  TestWorld test;
  GameObject& parent = test.world().CreateObject("Parent");
  GameObject& child = test.world().CreateObject("Child", &parent.transform());
  GameObject& grandchild = test.world().CreateObject("Grandchild", &child.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  grandchild.transform().SetLocalPosition({0, 0, 1});
  Quat quarter = glm::angleAxis(glm::radians(90.0f), math::kUp);
  // A quarter turn about up carries +z to +x, so the two unit offsets along z put the grandchild
  // at (2, 0, 0).
  parent.transform().SetLocalRotation(quarter);
  ExpectNear(grandchild.transform().position(), {2, 0, 0});
  // The same turn written again, once at twice the length: stored unit length, nothing moves.
  parent.transform().SetLocalRotation(quarter * 2.0f);
  EXPECT_NEAR(glm::length(parent.transform().localRotation()), 1.0f, 1e-6f);
  ExpectNear(grandchild.transform().position(), {2, 0, 0});
  // Each kind of value, changed after being read, reaches the grandchild.
  parent.transform().SetLocalRotation(math::Identity());
  ExpectNear(grandchild.transform().position(), {0, 0, 2});
  // The second, equal write changes nothing, but it comes before anything has read the first one.
  // Skipping it must not lose the change that is still waiting to reach the grandchild.
  parent.transform().SetLocalPosition({0, 0, 1});
  parent.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(grandchild.transform().position(), {0, 0, 3});
  parent.transform().SetLocalScale({2, 2, 2});
  // The parent stands at z = 1 and doubles both unit offsets below it: 1 + 2 * (1 + 1) = 5.
  ExpectNear(grandchild.transform().position(), {0, 0, 5});
  child.transform().SetLocalPosition({1, 0, 0});
  // The child's new offset is doubled to x = 2; the grandchild's own offset adds 2 to the parent's
  // z of 1.
  ExpectNear(grandchild.transform().position(), {2, 0, 3});
}

// World values are brought up to date when read, so a chain read part-way, or moved under a parent that has
// changed as often as the last one, must still end up current.
TEST(Transform, ReadsFollowAncestorsWhateverWasReadInBetween) {
  TestWorld test;
  GameObject& root = test.world().CreateObject("Root");
  GameObject& middle = test.world().CreateObject("Middle", &root.transform());
  GameObject& leaf = test.world().CreateObject("Leaf", &middle.transform());
  leaf.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(leaf.transform().position(), {0, 0, 1});
  // The middle one is read after the root moved, the leaf only later.
  root.transform().SetPosition({5, 0, 0});
  // Refreshing the middle one here must not make the leaf believe that it is current too.
  ExpectNear(middle.transform().position(), {5, 0, 0});
  ExpectNear(leaf.transform().position(), {5, 0, 1});

  // Two parents read equally often; the leaf moves from one to the other keeping its local values.
  GameObject& a = test.world().CreateObject("A");
  GameObject& b = test.world().CreateObject("B");
  a.transform().SetPosition({1, 0, 0});
  b.transform().SetPosition({2, 0, 0});
  GameObject& child = test.world().CreateObject("Child", &a.transform());
  child.transform().SetLocalPosition({0, 1, 0});
  ExpectNear(child.transform().position(), {1, 1, 0});
  ExpectNear(b.transform().position(), {2, 0, 0});
  // If the child only compared how often its parent had changed, b would look just like a and the
  // child would stay at (1, 1, 0).
  child.transform().SetParent(&b.transform(), false);
  ExpectNear(child.transform().position(), {2, 1, 0});
  // The first hierarchy has to be unaffected by the moves made in the second.
  ExpectNear(leaf.transform().position(), {5, 0, 1});
}

TEST(Transform, ReparentingKeepsWorldValuesOrLocalValuesAsAsked) {
  TestWorld test;
  GameObject& a = test.world().CreateObject("A");
  a.transform().SetPosition({5, 0, 0});
  GameObject& b = test.world().CreateObject("B");
  b.transform().SetPosition({1, 2, 3});

  // Keeping the world position means solving for a new local one: (1, 2, 3) - (5, 0, 0) = (-4, 2,
  // 3).
  b.transform().SetParent(&a.transform(), true);
  ExpectNear(b.transform().position(), {1, 2, 3});
  ExpectNear(b.transform().localPosition(), {-4, 2, 3});

  // Detaching with the world position kept makes the local value (1, 2, 3) again. The next call
  // carries that value under a unchanged, so the world x becomes 5 + 1 = 6.
  b.transform().SetParent(nullptr, true);
  b.transform().SetParent(&a.transform(), false);
  ExpectNear(b.transform().localPosition(), {1, 2, 3});
  ExpectNear(b.transform().position(), {6, 2, 3});

  // Moving the parent moves the child (the cached world value is refreshed).
  a.transform().SetPosition({0, 0, 0});
  ExpectNear(b.transform().position(), {1, 2, 3});
}

TEST(Transform, RefusesCycles) {
  TestWorld test;
  GameObject& a = test.world().CreateObject("A");
  GameObject& b = test.world().CreateObject("B", &a.transform());
  // b already hangs below a, so accepting this would make each the ancestor of the other and a
  // walk up the parents would never end. The call is refused with one logged error and a stays a
  // root.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(test.log().Count(LogLevel::Error), 1);
}

TEST(Transform, FindsChildrenByPath) {
  TestWorld test;
  GameObject& root = test.world().CreateObject("Root");
  GameObject& arm = test.world().CreateObject("Arm", &root.transform());
  GameObject& hand = test.world().CreateObject("Hand", &arm.transform());
  EXPECT_EQ(root.transform().Find("Arm"), &arm.transform());
  EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform());
  // A path is followed from the direct children, one name per level. Hand is a grandchild, so its
  // bare name finds nothing.
  EXPECT_EQ(root.transform().Find("Hand"), nullptr);
}

TEST(Transform, SetAsLastSiblingMovesOnlyItselfToTheEnd) {
  TestWorld test;
  GameObject& root = test.world().CreateObject("Root");
  GameObject& a = test.world().CreateObject("A", &root.transform());
  GameObject& b = test.world().CreateObject("B", &root.transform());
  GameObject& c = test.world().CreateObject("C", &root.transform());
  // A, B, C becomes B, C, A: the other two close the gap and keep their order.
  a.transform().SetAsLastSibling();
  EXPECT_EQ(b.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(c.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
  root.transform().SetAsLastSibling();  // no parent: nothing to do
  EXPECT_EQ(root.transform().childCount(), 3);
}

TEST(MathTest, EulerRoundTripAndLookRotation) {
  Vec3 angles{30, 120, 10};
  // The round trip must give back the same three numbers, not just another set of angles for the
  // same rotation.
  Vec3 back = math::ToEuler(math::FromEuler(angles));
  ExpectNear(back, angles, 1e-3f);
  Quat look = math::LookRotation({1, 0, 0});
  ExpectNear(look * math::kForward, {1, 0, 0});
  ExpectNear(math::ToEuler(look), {0, 90, 0}, 1e-3f);
  // A vector this short has no dependable direction, so the result is exactly zero instead of a
  // unit vector made from rounding noise.
  EXPECT_EQ(math::NormalizedOrZero(Vec3(0.000001f, 0, 0)), Vec3(0));
}

}  // namespace
}  // namespace engine::testing
