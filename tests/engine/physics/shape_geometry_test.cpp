/*
 * Checks overlap, penetration, ray hits and bounds of shapes against distances worked out by hand,
 * then checks the grid's search against a brute-force one. The Sphere, Capsule and Box builders
 * fill a WorldShape directly in world space, so no objects or physics steps take part. Overlap and
 * ray cases are tables, each run by one parameterized test, while penetration and bounds are
 * written out in full. The grid test runs once with boxes close together and once with a few far
 * away, and has to build the grid before it searches.
 */
#include "engine/physics/shape_geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/physics/spatial_grid.h"
#include "physics/case_name.h"

namespace engine {
namespace {

// Sets no type: the builder relies on a new WorldShape being a sphere.
WorldShape Sphere(Vec3 center, float radius) {
  WorldShape shape;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

// The segment is stored as a midpoint and the vector from there to one end, with the radius added
// around it. From (0, -2, 0) to (0, 2, 0) with radius 1, the centre is the origin, the half
// segment (0, 2, 0) and the full length 6.
WorldShape Capsule(Vec3 from, Vec3 to, float radius) {
  WorldShape shape;
  shape.type = ShapeType::Capsule;
  shape.center = 0.5f * (from + to);
  shape.halfSegment = 0.5f * (to - from);
  shape.radius = radius;
  return shape;
}

// Half extents run from the centre to the faces, so {1, 1, 1} is a cube 2 wide. Without angles the
// box is aligned with the axes.
WorldShape Box(Vec3 center, Vec3 half, Vec3 eulerDegrees = {0, 0, 0}) {
  WorldShape shape;
  shape.type = ShapeType::Box;
  shape.center = center;
  shape.halfExtents = half;
  shape.rotation = math::FromEuler(eulerDegrees);
  return shape;
}

struct OverlapCase {
  friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  WorldShape a;
  WorldShape b;
  // Spheres that just touch count as overlapping: the first case has centres 2 apart and radii 1 +
  // 1.
  bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Asked in both orders, because mixed pairs such as sphere and box must give the same answer
// whichever comes first.
TEST_P(ShapeOverlap, MatchesTheGeometryBothWaysRound) {
  EXPECT_EQ(shapes::Overlap(GetParam().a, GetParam().b), GetParam().overlap);
  EXPECT_EQ(shapes::Overlap(GetParam().b, GetParam().a), GetParam().overlap);
}

// How far a box with half extents of 1 reaches along x once it is turned 45 degrees about y. It is
// const and not constexpr because std::sqrt is not a constant expression in standard C++ before
// C++26.
const float kRoot2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresTouching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        OverlapCase{"SpheresApart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"SphereBesideCapsuleMiddle", Sphere({1.4f, 0, 0}, 0.5f),
                    Capsule({0, -2, 0}, {0, 2, 0}, 1), true},
        OverlapCase{"SphereBeyondCapsuleEnd", Sphere({0, 3.6f, 0}, 0.5f), Capsule({0, -2, 0}, {0, 2, 0}, 1),
                    false},
        OverlapCase{"CapsulesCrossing", Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    Capsule({0, -2, 0.5f}, {0, 2, 0.5f}, 0.3f), true},
        OverlapCase{"CapsulesParallelApart", Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    Capsule({-2, 0.61f, 0}, {2, 0.61f, 0}, 0.3f), false},
        OverlapCase{"SphereNearBoxCornerOutside", Sphere({1.6f, 1.6f, 0}, 0.8f), Box({0, 0, 0}, {1, 1, 1}),
                    false},
        OverlapCase{"SphereNearBoxCornerInside", Sphere({1.5f, 1.5f, 0}, 0.8f), Box({0, 0, 0}, {1, 1, 1}),
                    true},
        OverlapCase{"SphereInsideBox", Sphere({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"SphereByTurnedBoxEdge", Sphere({kRoot2 + 0.2f, 0, 0}, 0.25f),
                    Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        // A capsule running along a box edge, 0.5 or 0.71 away from it.
        OverlapCase{"CapsulePassingBoxEdge", Capsule({1.5f, 1, -2}, {1.5f, 1, 2}, 0.6f),
                    Box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"CapsuleClearOfBoxEdge", Capsule({1.5f, 1.5f, -2}, {1.5f, 1.5f, 2}, 0.6f),
                    Box({0, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"CapsuleThroughBox", Capsule({-3, 0.5f, 0.5f}, {3, 0.5f, 0.5f}, 0.1f),
                    Box({0, 0, 0}, {1, 1, 1}), true},
        // A capsule crossing past a corner: the line x + z = 3 passes 0.707 from the corner (1, 0, 1).
        OverlapCase{"CapsulePastCornerClear", Capsule({0, 0, 3}, {3, 0, 0}, 0.7f), Box({0, 0, 0}, {1, 1, 1}),
                    false},
        OverlapCase{"CapsulePastCornerTouching", Capsule({0, 0, 3}, {3, 0, 0}, 0.72f),
                    Box({0, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"BoxesFaceToFace", Box({0, 0, 0}, {1, 1, 1}), Box({1.99f, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"BoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({2.01f, 0, 0}, {1, 1, 1}), false},
        // The turned box reaches sqrt(2) along x from its centre.
        OverlapCase{"TurnedBoxEdgeReaches", Box({0, 0, 0}, {1, 1, 1}),
                    Box({2.3f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        OverlapCase{"TurnedBoxEdgeShort", Box({0, 0, 0}, {1, 1, 1}), Box({2.5f, 0, 0}, {1, 1, 1}, {0, 45, 0}),
                    false},
        // Crossed edges: A's top edge runs along x at y = sqrt(2), B's bottom edge along z at y = yB -
        // sqrt(2). Only their cross product (the y axis) separates them; every face axis overlaps.
        OverlapCase{"CrossedEdgesApart", Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}),
                    Box({0, 3.0f, 0}, {1, 1, 1}, {0, 0, 45}), false},
        OverlapCase{"CrossedEdgesTouching", Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}),
                    Box({0, 2.7f, 0}, {1, 1, 1}, {0, 0, 45}), true}),
    CaseName());

// The first shape is the one to be moved and the second stays fixed; the normal tells the way out
// for the first.
TEST(ShapePenetration, PointsAwayFromTheFixedShapeByTheOverlap) {
  // A sphere sunk 0.2 into the top of a box leaves upward.
  auto up = shapes::Penetrate(Sphere({0.3f, 1.3f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}));
  ASSERT_TRUE(up);
  EXPECT_NEAR(up->normal.y, 1.0f, 1e-5f);
  // The sphere's lowest point is 1.3 - 0.5 = 0.8, and the top of the box is at 1.
  EXPECT_NEAR(up->depth, 0.2f, 1e-5f);

  // A centre inside the box leaves through the nearest face, by the distance to it plus the radius.
  auto side = shapes::Penetrate(Sphere({0.8f, 0.1f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}));
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->normal.x, 1.0f, 1e-5f);
  // The face at x = 1 is 0.2 from the centre, and the radius adds 0.5.
  EXPECT_NEAR(side->depth, 0.7f, 1e-5f);

  // Roles swapped: the box is pushed away from the sphere.
  auto box = shapes::Penetrate(Box({0, 0, 0}, {1, 1, 1}), Sphere({0.3f, 1.3f, 0}, 0.5f));
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->normal.y, -1.0f, 1e-5f);

  // The boxes share 0.1 along y but 1.5 along x and 2 along z; the way out follows the axis with
  // the least overlap.
  auto boxes = shapes::Penetrate(Box({0, 1.9f, 0}, {1, 1, 1}), Box({0.5f, 0, 0}, {1, 1, 1}));
  ASSERT_TRUE(boxes);
  EXPECT_NEAR(boxes->normal.y, 1.0f, 1e-5f);
  EXPECT_NEAR(boxes->depth, 0.1f, 1e-5f);

  // The two segments cross at a height difference of 0.5, and the radii add up to 0.75, which
  // leaves a depth of 0.25.
  auto capsules =
      shapes::Penetrate(Capsule({-1, 0.5f, 0}, {1, 0.5f, 0}, 0.5f), Capsule({0, 0, -1}, {0, 0, 1}, 0.25f));
  ASSERT_TRUE(capsules);
  EXPECT_NEAR(capsules->normal.y, 1.0f, 1e-5f);
  EXPECT_NEAR(capsules->depth, 0.25f, 1e-5f);

  // The sphere's lowest point is exactly at the top face. A depth of zero yields no result here,
  // whereas Overlap counts touching spheres as overlapping.
  EXPECT_FALSE(shapes::Penetrate(Sphere({0, 1.5f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}))) << "touching only";
}

struct RayCase {
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  WorldShape shape;
  Vec3 origin;
  Vec3 direction;
  float distance;  // negative: no hit
  Vec3 normal;
};

class ShapeRaycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycast, EntersWhereTheSurfaceIs) {
  const RayCase& c = GetParam();
  // The direction is brought to unit length first, so the hit distance can be compared in world
  // units; 100 is the reach, well beyond every expected hit.
  auto hit = shapes::Raycast(c.shape, c.origin, glm::normalize(c.direction), 100);
  // Rows without a hit stop here, so their empty normal is not compared.
  if (c.distance < 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  // The length of the difference checks the three components of the normal at once.
  EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
}

// CapsuleSide meets the round wall at 5 - 1 = 4, and CapsuleCap meets the rounded end at 3 - 1 =
// 2. A ray that starts inside a shape, or has the shape behind it, reports nothing. TurnedBoxFace
// hits beside the corner, at 5 - 1.414 + 0.3 = 3.886, on a slanted face.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeRaycast,
    ::testing::Values(
        RayCase{"Sphere", Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        RayCase{"SphereMissed", Sphere({0, 1.1f, 5}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        RayCase{"SphereBehind", Sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        RayCase{"FromInsideSphere", Sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        RayCase{"CapsuleSide", Capsule({0, -2, 5}, {0, 2, 5}, 1), {0, 1.5f, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        RayCase{"CapsuleCap", Capsule({0, 0, 3}, {0, 0, 7}, 1), {0, 0, 0}, {0, 0, 1}, 2, {0, 0, -1}},
        RayCase{"CapsuleAlongAxisFromBelow",
                Capsule({0, 1, 0}, {0, 3, 0}, 0.5f),
                {0, -2, 0},
                {0, 1, 0},
                2.5f,
                {0, -1, 0}},
        RayCase{"BoxFace", Box({5, 0, 0}, {1, 2, 2}), {0, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        RayCase{"BoxFromAbove", Box({0, 0, 0}, {1, 1, 1}), {0.5f, 5, 0.5f}, {0, -1, 0}, 4, {0, 1, 0}},
        // The turned box's near corner is at z = 5 - sqrt(2); beside it the face rises at 45 degrees.
        RayCase{"TurnedBoxFace",
                Box({0, 0, 5}, {1, 1, 1}, {0, 45, 0}),
                {0.3f, 0, 0},
                {0, 0, 1},
                5 - kRoot2 + 0.3f,
                glm::normalize(Vec3(1, 0, -1))},
        RayCase{"FromInsideBox", Box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, -1, {}}),
    CaseName());

// Turning about y widens the box to 1 + 1.414 along x but leaves its height alone; the capsule's
// bounds add the radius beyond both ends, giving -0.5 to 2.5 along y.
TEST(ShapeBounds, CoverTurnedBoxesAndCapsuleEnds) {
  Aabb box = shapes::BoundsOf(Box({1, 0, 0}, {1, 1, 1}, {0, 45, 0}));
  EXPECT_NEAR(box.max.x, 1 + kRoot2, 1e-5f);
  EXPECT_NEAR(box.max.y, 1, 1e-5f);
  Aabb capsule = shapes::BoundsOf(Capsule({0, 0, 0}, {0, 2, 0}, 0.5f));
  EXPECT_NEAR(capsule.min.y, -0.5f, 1e-5f);
  EXPECT_NEAR(capsule.max.y, 2.5f, 1e-5f);
  EXPECT_NEAR(capsule.max.x, 0.5f, 1e-5f);
}

// The grid must report exactly the overlapping items, each once, whatever the sizes and positions: negative
// coordinates, boxes on column borders, boxes larger than the short-list limit, query boxes that large, and
// far-flung items that make the grid hash its columns instead of laying them out as an array.
class SpatialGridTest : public ::testing::TestWithParam<bool> {};

TEST_P(SpatialGridTest, ReportsEveryOverlapExactlyOnce) {
  bool farFlung = GetParam();
  // A fixed seed repeats the same sequence on each run, so a failing item can be found again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-30, 30);
  std::uniform_real_distribution<float> size(0.05f, 3.0f);
  std::vector<Aabb> boxes;
  for (int i = 0; i < 600; ++i) {
    Vec3 center(place(random), place(random) * 0.1f, place(random));
    Vec3 half(size(random), size(random), size(random));
    // Six of the 600 boxes are enlarged twelvefold, to half extents between 0.6 and 36.
    if (i % 100 == 0) half *= 12.0f;  // spans more than the limit of columns
    if (i % 50 == 1)
      center = Vec3(std::round(center.x / 4) * 4, 0, std::round(center.z / 4) * 4);  // on borders
    // Four boxes go far out, which stretches the range of columns while the rest stay close
    // together.
    if (farFlung && i % 150 == 2) center.x += 300000.0f;                             // 75,000 columns away
    boxes.push_back({center - half, center + half});
  }
  SpatialGrid grid;
  grid.Build(boxes);
  // Guards the test itself: without an oversize item that path would go unchecked and the
  // comparison below would prove less.
  ASSERT_GT(grid.oversizeCount(), 0u);
  ASSERT_TRUE(grid.BuiltFrom(boxes));

  for (uint32_t i = 0; i < boxes.size(); ++i) {
    // Starting at 0 compares item i with all boxes, itself included; starting at i + 1 asks for
    // later ones, as a caller would to meet each pair once. For the last item that range is empty.
    for (uint32_t firstItem : {0u, i + 1}) {
      std::vector<uint32_t> found;
      grid.ForEachOverlap(boxes[i], firstItem, [&](uint32_t j) { found.push_back(j); });
      // The order of reports is left open, so it is sorted away. Duplicates are kept, which makes
      // an item reported twice fail the comparison.
      std::sort(found.begin(), found.end());
      std::vector<uint32_t> expected;
      // The brute-force answer: it uses the boxes alone, so it holds whatever layout the grid
      // chose.
      for (uint32_t j = firstItem; j < boxes.size(); ++j) {
        if (boxes[i].Overlaps(boxes[j])) expected.push_back(j);
      }
      ASSERT_EQ(found, expected) << "item " << i << " from " << firstItem;
    }
  }
  // One changed edge among 600 boxes must be noticed, so that a grid is not reused for boxes it
  // was not built from.
  boxes[3].max.x += 0.5f;
  EXPECT_FALSE(grid.BuiltFrom(boxes)) << "a moved box asks for a rebuild";
}

INSTANTIATE_TEST_SUITE_P(Physics, SpatialGridTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           // Names the two runs after the layout they aim at; false means boxes
                           // close together, true the far-flung ones.
                           return param.param ? std::string("Hashed") : std::string("Array");
                         });

}  // namespace
}  // namespace engine
