/*
 * Checks the geometry behind radially filled images on the unit square. The fixture turns a fill
 * method, origin, amount and direction into a fill shape through a real Image; RadialFan turns
 * that into a centre point followed by rim points, and the summed triangle area is compared with
 * the fill amount. The edge points where rays leave the square are tested separately through
 * ExitPoint.
 */
#include "render/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/test_world.h"

namespace render {
namespace {

using engine::Image;
using engine::Vec2;

// Area covered by the fan's triangles (centre, i, i + 1).
float FanArea(const std::vector<Vec2>& points) {
  // Half the cross product of two spokes is one triangle's area. Centre (0.5, 0.5) with (1, 0.5)
  // and (1, 1) gives 0.25 * 0.5 = 0.125, an eighth of the square. The absolute value makes winding
  // irrelevant, and fewer than three points give 0.
  float area = 0;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    Vec2 a = points[i] - points[0], b = points[i + 1] - points[0];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

bool InsideUnitSquare(Vec2 p) {
  // The slack absorbs rounding from the trigonometry, which can put a rim point just past an edge.
  return p.x >= -1e-5f && p.x <= 1 + 1e-5f && p.y >= -1e-5f && p.y <= 1 + 1e-5f;
}

class FillGeometryTest : public ::testing::Test {
 protected:
  Image::FillShape Shape(Image::FillMethod method, int origin, float amount, bool clockwise) {
    // One image serves all cases, so each call sets all of these and nothing carries over from the
    // case before.
    image_.SetType(Image::Type::Filled);
    image_.SetFillMethod(method);
    image_.SetFillOrigin(origin);
    image_.SetFillAmount(amount);
    image_.SetFillClockwise(clockwise);
    return image_.fillShape();
  }

  // The world must be declared before image_, whose initialiser creates an object in it.
  engine::testing::TestWorld test_;
  Image& image_ = test_.world().CreateObject("Fill").AddComponent<Image>();
};

// At whole eighths of a turn (and halves of the quarter and half fans) the cut fan covers exactly that
// share of the rectangle, whichever way it turns and wherever it starts.
TEST_F(FillGeometryTest, FanCoversTheFilledShareOfTheRectangle) {
  struct Case {
    Image::FillMethod method;
    float amount;
  };
  // The amounts are picked so that share of angle equals share of area. From the centre, each
  // eighth of a turn ends at a corner or an edge middle and covers 0.125; a 45-degree cut from a
  // corner halves the square. At other angles the two shares can differ.
  const Case cases[] = {{Image::FillMethod::Radial360, 0.125f}, {Image::FillMethod::Radial360, 0.375f},
                        {Image::FillMethod::Radial360, 0.625f}, {Image::FillMethod::Radial360, 1.0f},
                        {Image::FillMethod::Radial90, 0.5f},    {Image::FillMethod::Radial90, 1.0f},
                        {Image::FillMethod::Radial180, 0.5f},   {Image::FillMethod::Radial180, 1.0f}};
  for (const Case& c : cases) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        std::vector<Vec2> fan = FillGeometry::RadialFan(Shape(c.method, origin, c.amount, clockwise));
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount
                                          << " origin " << origin << " clockwise " << clockwise);
        ASSERT_GE(fan.size(), 3u);
        EXPECT_NEAR(FanArea(fan), c.amount, 1e-3f);
        for (Vec2 p : fan)
          EXPECT_TRUE(InsideUnitSquare(p)) << p.x << "," << p.y;
      }
    }
  }
}

TEST_F(FillGeometryTest, EmptyOrStraightFillsMakeNoFan) {
  // A zero amount leaves nothing to draw, and a horizontal fill is no fan whatever its amount.
  // Both give an empty list, not a degenerate triangle.
  EXPECT_TRUE(FillGeometry::RadialFan(Shape(Image::FillMethod::Radial360, 0, 0, true)).empty());
  EXPECT_TRUE(FillGeometry::RadialFan(Shape(Image::FillMethod::Horizontal, 0, 0.5f, true)).empty());
}

TEST(FillGeometry, RaysLeaveTheSquareOnItsEdges) {
  struct Case {
    Vec2 centre;
    float degrees;
    Vec2 exit;
  };
  // Angles run counter-clockwise from +x with y up. From the centre, 225 degrees reaches x = 0 and
  // y = 0 together, so the exit is the corner; from (0.5, 0) at 180 degrees the ray runs along the
  // bottom edge to (0, 0).
  const Case cases[] = {{{0.5f, 0.5f}, 0, {1, 0.5f}}, {{0.5f, 0.5f}, 90, {0.5f, 1}},
                        {{0.5f, 0.5f}, 225, {0, 0}},  {{0, 0}, 45, {1, 1}},
                        {{0.5f, 0}, 180, {0, 0}},     {{0.5f, 0.5f}, -90, {0.5f, 0}}};
  for (const Case& c : cases) {
    Vec2 exit = FillGeometry::ExitPoint(c.centre, c.degrees);
    EXPECT_NEAR(exit.x, c.exit.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(exit.y, c.exit.y, 1e-5f) << c.degrees;
  }
}

}  // namespace
}  // namespace render
