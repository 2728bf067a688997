// Easing curves: pure functions that map a tween's progress t in [0, 1] to an eased progress.
// Every curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between.
// The tween runner (TweenSystem) is separate; these functions know nothing about time or targets.
#pragma once

#include <cstdint>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine,    OutSine,    InOutSine,
  InQuad,    OutQuad,    InOutQuad,
  InCubic,   OutCubic,   InOutCubic,
  InQuart,   OutQuart,   InOutQuart,
  InQuint,   OutQuint,   InOutQuint,
  InExpo,    OutExpo,    InOutExpo,
  InCirc,    OutCirc,    InOutCirc,
  InBack,    OutBack,    InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce,  OutBounce,  InOutBounce,
};
// clang-format on

/// The ease a tween gets unless told otherwise: a quadratic ease-out.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress of `ease` at `t`. t is clamped to [0, 1] and the ends are exact (0 and 1), so a
/// tween that reaches its end writes its end value exactly.
float EaseValue(Ease ease, float t);

/// Name of an ease as written in code ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);

namespace ease {

// The curves themselves, unclamped; t is expected in [0, 1].
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

}  // namespace ease
}  // namespace engine
