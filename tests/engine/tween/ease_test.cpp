/*
 * Checks EaseValue in two ways: against a table of known values, and by rules that hold for whole
 * groups of curves, namely exact ends, clamped input and mirror symmetry. The rule tests walk
 * kAllEases, whose order matters because the last test takes it three entries at a time.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Linear stands alone at index 0; ten families of three follow, in the order In, Out, InOut. A
// curve added out of this pattern would make the mirror test pair curves of different families.
constexpr Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// One point of a curve. InOutQuad at 0.75, for example, is 1 - 2 x 0.25 x 0.25 = 0.875.
struct EaseCase {
  Ease ease;
  float t;
  // May lie outside 0 to 1: the Back and Elastic curves overshoot, as with InBack at 0.5, which is
  // about -0.088.
  float expected;
};

// Values worked out by hand from the curve definitions.
constexpr EaseCase kEaseTable[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, MatchesTheTableOfKnownValues) {
  for (const EaseCase& c : kEaseTable) {
    // The tolerance leaves room for float rounding and for expected values written to about seven
    // digits.
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneExactlyAndClampsItsInput) {
  for (Ease ease : kAllEases) {
    // Exact, not near: the usual exponential formula gives 2^-10, about 0.001, at 0, so the ends
    // cannot be left to the formula. A tween that relies on the curve would otherwise stop
    // slightly off its end value.
    EXPECT_EQ(EaseValue(ease, 0), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1), 1.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << EaseName(ease);
    // NaN compares false with everything, so clamping by "below 0" and "above 1" alone would let
    // it through to the result.
    EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0f) << EaseName(ease);
  }
}

TEST(Ease, InIsOutMirroredAndInOutPassesTheMiddle) {
  // Families in enumeration order: In, Out, InOut after Linear.
  for (size_t family = 1; family + 2 < std::size(kAllEases); family += 3) {
    // The index runs 1, 4, 7 and so on to 28, the start of the last family; the loop condition
    // keeps index + 2 inside the array.
    Ease in = kAllEases[family];
    Ease out = kAllEases[family + 1];
    Ease inOut = kAllEases[family + 2];
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
      // Playing Out backwards and upside down gives In. For Quad at 0.3: In is 0.09, Out at 0.7 is
      // 0.91, and 1 - 0.91 is 0.09 again.
      EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-5f) << EaseName(in) << " at " << t;
      EXPECT_NEAR(EaseValue(inOut, t), 1.0f - EaseValue(inOut, 1.0f - t), 1e-5f)
          << EaseName(inOut) << " at " << t;
    }
    // Follows from the mirror rule: at 0.5 the curve equals one minus itself, which leaves just
    // 0.5.
    EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-5f) << EaseName(inOut);
  }
}

}  // namespace
}  // namespace engine
