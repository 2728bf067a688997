/*
 * Computes eased progress from stateless curves picked through a table indexed by the Ease value.
 * EaseValue settles NaN, everything up to 0 and everything from 1 on by itself, so the table's
 * curves are called only strictly between the ends. Many Out curves are their In curve turned
 * about the centre, 1 - f(1 - t), and the InOut curves join two half-size pieces at t = 0.5. Entry
 * serves both the value and the name lookup, so the two agree even for an invalid Ease.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace ease {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Overshoot of the Back curves (about 10 % past the end).
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Periods of the Elastic curves: three wiggles over the curve, a little slower for InOut.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
  float result = 1;
  for (int i = 0; i < n; ++i)
    result *= t;
  return result;
}

float InPower(float t, int n) {
  return Power(t, n);
}
// InPower turned about the centre: for n = 2 and t = 0.25 it gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
  // The factor 2^(n-1) makes this half end at 0.5, where the other begins. For n = 3, t = 0.25
  // gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
  if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
  return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Linear(float t) {
  return t;
}

float InSine(float t) {
  return 1.0f - std::cos(t * kPi / 2.0f);
}
float OutSine(float t) {
  return std::sin(t * kPi / 2.0f);
}
float InOutSine(float t) {
  return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}

float InQuad(float t) {
  return InPower(t, 2);
}
float OutQuad(float t) {
  return OutPower(t, 2);
}
float InOutQuad(float t) {
  return InOutPower(t, 2);
}
float InCubic(float t) {
  return InPower(t, 3);
}
float OutCubic(float t) {
  return OutPower(t, 3);
}
float InOutCubic(float t) {
  return InOutPower(t, 3);
}
float InQuart(float t) {
  return InPower(t, 4);
}
float OutQuart(float t) {
  return OutPower(t, 4);
}
float InOutQuart(float t) {
  return InOutPower(t, 4);
}
float InQuint(float t) {
  return InPower(t, 5);
}
float OutQuint(float t) {
  return OutPower(t, 5);
}
float InOutQuint(float t) {
  return InOutPower(t, 5);
}

float InExpo(float t) {
  // The exponential never reaches 0 (at t = 0 it would be 2^-10, about 0.001), so the start is set
  // by hand.
  return t <= 0 ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float OutExpo(float t) {
  return t >= 1 ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
  return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) {
  // Outside [-1, 1] the root's argument is negative and the result is NaN, so the range of t
  // matters here.
  return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
  return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
  if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
  float u = -2.0f * t + 2.0f;
  return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

float InBack(float t) {
  // The squared term wins early on, so the curve first dips below 0: t = 0.5 gives about -0.088.
  return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
  // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088, past the end.
  float u = t - 1.0f;
  return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  if (t < 0.5f) {
    float u = 2.0f * t;
    return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
  }
  // u runs from -1 to 0 here. At t = 0.5 both branches give 0.5, whatever the overshoot constant
  // is.
  float u = 2.0f * t - 2.0f;
  return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Both halves share this wave. At t = 0.5 its angle is -1.125 * 2 pi / 4.5 = -pi / 2, so the
  // wave is -1 and both formulas meet at 0.5.
  float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
  if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f;
  return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

float OutBounce(float t) {
  // Four parabolic hops of shrinking height, the first one the fall from the top.
  constexpr float kStrength = 7.5625f;
  constexpr float kSpan = 2.75f;
  // kStrength is kSpan squared, so the fall reaches exactly 1 at t = 1 / kSpan. Each later piece
  // is centred on its own low point, and its added constant brings it back to 1 at its edges: the
  // second has 0.75 + 7.5625 * (0.5 / 2.75)^2 = 1.
  if (t < 1.0f / kSpan) return kStrength * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kStrength * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kStrength * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kStrength * t * t + 0.984375f;
}
float InBounce(float t) {
  return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
  // Each half runs OutBounce over its full range: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 -
  // 0.765625) / 2, about 0.117.
  if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f;
  return (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

}  // namespace ease

namespace {

struct EaseEntry {
  float (*curve)(float);
  const char* name;
};

// In the order of the enumeration.
constexpr EaseEntry kEases[] = {
    {ease::Linear, "Linear"},           {ease::InSine, "InSine"},
    {ease::OutSine, "OutSine"},         {ease::InOutSine, "InOutSine"},
    {ease::InQuad, "InQuad"},           {ease::OutQuad, "OutQuad"},
    {ease::InOutQuad, "InOutQuad"},     {ease::InCubic, "InCubic"},
    {ease::OutCubic, "OutCubic"},       {ease::InOutCubic, "InOutCubic"},
    {ease::InQuart, "InQuart"},         {ease::OutQuart, "OutQuart"},
    {ease::InOutQuart, "InOutQuart"},   {ease::InQuint, "InQuint"},
    {ease::OutQuint, "OutQuint"},       {ease::InOutQuint, "InOutQuint"},
    {ease::InExpo, "InExpo"},           {ease::OutExpo, "OutExpo"},
    {ease::InOutExpo, "InOutExpo"},     {ease::InCirc, "InCirc"},
    {ease::OutCirc, "OutCirc"},         {ease::InOutCirc, "InOutCirc"},
    {ease::InBack, "InBack"},           {ease::OutBack, "OutBack"},
    {ease::InOutBack, "InOutBack"},     {ease::InElastic, "InElastic"},
    {ease::OutElastic, "OutElastic"},   {ease::InOutElastic, "InOutElastic"},
    {ease::InBounce, "InBounce"},       {ease::OutBounce, "OutBounce"},
    {ease::InOutBounce, "InOutBounce"},
};
// Catches a missing or extra row when the enumeration changes, but not rows in the wrong order.
static_assert(std::size(kEases) == static_cast<size_t>(Ease::InOutBounce) + 1);

const EaseEntry& Entry(Ease ease) {
  auto index = static_cast<size_t>(ease);
  // A value outside the enumeration, such as one cast from a bad integer, gets the default ease
  // instead of reading past the table.
  return index < std::size(kEases) ? kEases[index] : kEases[static_cast<size_t>(kDefaultEase)];
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return Entry(ease).curve(t);
}

const char* EaseName(Ease ease) {
  return Entry(ease).name;
}

}  // namespace engine
