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
  Box("Crate", {2, 0, 0}, {1, 1, 1}, false);
  Sphere("Soldier", {0, 0, 1.5f}, 0.5f, false, Body::Kinematic).SetLayer(6);
  Sphere("Zone", {-1, 0, 0}, 0.5f, true);
  Sphere("Far", {5, 0, 0}, 0.5f, false);
  Sphere("Hidden", {0, 0, 0}, 0.5f, false).SetActive(false);
  Sphere("Off", {0, 0, 0}, 0.5f, false).GetComponent<Collider>()->SetEnabled(false);

  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.5f)), ElementsAre("Crate", "Soldier", "Zone"));
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.5f, LayerBit(6))), ElementsAre("Soldier"));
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

TEST_F(QueryTest, RaycastHitsTheNearestColliderOrTheGround) {
  Box("Near", {0, 1, 5}, {2, 2, 2}, false).SetLayer(4);
  Box("Behind", {0, 1, 10}, {2, 2, 2}, false);
  Vec3 eye{0, 1, 0};

  auto hit = physics().Raycast(eye, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Near");
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

  hit = physics().Raycast(eye, {0, 0, 1}, 100, ~LayerBit(4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Behind");
  EXPECT_FALSE(physics().Raycast(eye, {0, 0, 1}, 3.9f)) << "out of reach";

  hit = physics().Raycast({0, 3, 0}, {0, -1, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, nullptr) << "the ground plane";
  EXPECT_NEAR(hit->point.z, 3.0f, 1e-4f);
  physics().SetGroundLayer(3);
  EXPECT_FALSE(physics().Raycast({0, 3, 0}, {0, -1, 1}, 100, ~LayerBit(3)));

  EXPECT_FALSE(physics().Raycast({0, 1, 5}, {0, 0, -1}, 3))
      << "a ray that starts inside a box does not hit it";
  EXPECT_FALSE(physics().Raycast(eye, {0, 0, 0})) << "a zero direction hits nothing";
}

}  // namespace
}  // namespace engine::testing
