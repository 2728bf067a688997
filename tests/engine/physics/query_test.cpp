/*
 * Asks the physics world directly what a sphere overlaps, what a collider touches and what a ray
 * meets. Several queries run before the first step or after a move that no step has seen, so the
 * answers have to come from the current transforms. Names turns the returned colliders into a list
 * that keeps their order, which lets the expectations check order as well as content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class QueryTest : public PhysicsTest {
 protected:
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* collider : colliders)
      names.push_back(collider->name());
    return names;
  }
};

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnTheMaskInCreationOrder) {
  // The near face is at 2 - 0.5 = 1.5, exactly the first query's radius, so touching counts as
  // overlapping.
  Box("Crate", {2, 0, 0}, {1, 1, 1}, false);
  Sphere("Soldier", {0, 0, 1.5f}, 0.5f, false, Body::Kinematic).SetLayer(6);
  Sphere("Zone", {-1, 0, 0}, 0.5f, true);
  Sphere("Far", {5, 0, 0}, 0.5f, false);
  Sphere("Hidden", {0, 0, 0}, 0.5f, false).SetActive(false);
  Sphere("Off", {0, 0, 0}, 0.5f, false).GetComponent<Collider>()->SetEnabled(false);

  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.5f)), ElementsAre("Crate", "Soldier", "Zone"));
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.5f, LayerBit(6))), ElementsAre("Soldier"));
  // The last argument leaves triggers out, which drops Zone.
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.5f, kAllLayers, false)),
              ElementsAre("Crate", "Soldier"));
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.4f)), ElementsAre("Soldier", "Zone"))
      << "the crate's face is 1.5 away";
}

TEST_F(QueryTest, OverlapSphereSeesObjectsWhereTheyAreNow) {
  GameObject& runner = Sphere("Runner", {10, 0, 0}, 0.5f, false, Body::Kinematic);
  test.Step();
  MoveTo(runner, {0, 0, 0});  // no physics step in between
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1)), ElementsAre("Runner"));
}

// Touching answers what a trigger already touches, with the rules of the contacts themselves.
TEST_F(QueryTest, TouchingFollowsTheContactRules) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1, true, Body::Kinematic);
  Sphere("Person", {1, 0, 0}, 0.5f, false);                               // no body: the zone's counts
  Sphere("Post", {-1, 0, 0}, 0.5f, true, Body::None, &zone.transform());  // the zone's own body
  Sphere("Far", {0, 0, 3}, 0.5f, false);
  Sphere("Other", {0, 1, 0}, 0.5f, false).SetLayer(7);
  Sphere("Hidden", {0, -1, 0}, 0.5f, false).SetActive(false);
  Sphere("Off", {0, 0, -1}, 0.5f, false).GetComponent<Collider>()->SetEnabled(false);
  // The zone stays on layer 0, so this alone keeps Other out although the two overlap.
  physics().SetLayersCollide(0, 7, false);
  GameObject& bare = Sphere("Bare", {0.5f, 0, 0}, 0.5f, true);  // a trigger without a body

  const Collider& zoneCollider = *zone.GetComponent<Collider>();
  EXPECT_THAT(Names(physics().Touching(zoneCollider)), ElementsAre("Person", "Bare"));
  // Person and Bare overlap as well, 0.5 apart with radii of 0.5 each.
  EXPECT_THAT(Names(physics().Touching(*bare.GetComponent<Collider>())), ElementsAre("Zone"))
      << "two colliders without a body never meet";
  // The first step delivers the enters, which are cleared; the second must stay silent.
  test.Step();
  calls.Clear();
  test.Step();
  EXPECT_THAT(calls.entries(), ::testing::IsEmpty()) << "no enter for a lasting contact";
  EXPECT_TRUE(physics().Touching(zoneCollider, *bare.GetComponent<Collider>()));
  MoveTo(bare, {5, 0, 0});
  EXPECT_FALSE(physics().Touching(zoneCollider, *bare.GetComponent<Collider>())) << "where it is now";
}

TEST_F(QueryTest, RaycastHitsTheNearestColliderOrTheGround) {
  Box("Near", {0, 1, 5}, {2, 2, 2}, false).SetLayer(4);
  Box("Behind", {0, 1, 10}, {2, 2, 2}, false);
  Vec3 eye{0, 1, 0};

  // The direction has length 2, yet the distance is 4 in world units, from the eye to the face at
  // z = 5 - 1.
  auto hit = physics().Raycast(eye, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Near");
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

  // With layer 4 masked out the ray passes through Near.
  hit = physics().Raycast(eye, {0, 0, 1}, 100, ~LayerBit(4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Behind");
  EXPECT_FALSE(physics().Raycast(eye, {0, 0, 1}, 3.9f)) << "out of reach";

  // Falling one unit for each unit forward, the ray lands at z = 3, before Near begins at z = 4.
  hit = physics().Raycast({0, 3, 0}, {0, -1, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, nullptr) << "the ground plane";
  EXPECT_NEAR(hit->point.z, 3.0f, 1e-4f);
  physics().SetGroundLayer(3);
  // Past the masked ground the ray is already at y = -1 when it reaches z = 4, below the boxes.
  EXPECT_FALSE(physics().Raycast({0, 3, 0}, {0, -1, 1}, 100, ~LayerBit(3)));

  EXPECT_FALSE(physics().Raycast({0, 1, 5}, {0, 0, -1}, 3))
      << "a ray that starts inside a box does not hit it";
  EXPECT_FALSE(physics().Raycast(eye, {0, 0, 0})) << "a zero direction hits nothing";
}

}  // namespace
}  // namespace engine::testing
