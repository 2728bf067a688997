/*
 * Checks a linear remap, which carries on past the target range for values outside the source
 * range.
 */
#include "game/framework/math_extension.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MathExtension, RemapIsUnclampedAndIsInRangeIncludesBothEnds) {
  struct Case {
    float value, from1, to1, from2, to2, expected;
  };
  // The last row has a descending target: 2 is halfway from 1 to 3, so 10 + 0.5 * (0 - 10) = 5.
  const Case remaps[] = {
      {5, 0, 10, 0, 100, 50}, {15, 0, 10, 0, 100, 150}, {-5, 0, 10, 0, 100, -50}, {2, 1, 3, 10, 0, 5}};
  for (const Case& c : remaps) {
    EXPECT_FLOAT_EQ(MathExtension::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected) << c.value;
  }
  EXPECT_TRUE(MathExtension::IsInRange(1, 1, 2));
  EXPECT_TRUE(MathExtension::IsInRange(2, 1, 2));
  EXPECT_FALSE(MathExtension::IsInRange(2.001f, 1, 2));
  EXPECT_FALSE(MathExtension::IsInRange(0.999f, 1, 2));
}

}  // namespace
}  // namespace game
