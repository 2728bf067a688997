/*
 * Checks what images and texts work out for display and for hit tests: fill amounts and origins
 * kept in range, the shape of a partly filled image, and the colour left after control tints and
 * group alphas. Most values are set and read back at once; the world is stepped only where a test
 * presses a button.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_test_scene.h"

namespace engine::testing {
namespace {

class Graphics : public UiTestScene {};

TEST_F(Graphics, FillAmountIsClampedToTheUnitRangeAndNotANumberGivesZero) {
  Image& bar = Panel("Bar", {{0, 0}, {100, 10}});
  const std::pair<float, float> cases[] = {
      {-0.5f, 0},
      {0, 0},
      {0.25f, 0.25f},
      {1, 1},
      {1.5f, 1},
      {std::numeric_limits<float>::infinity(), 1},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (auto [given, kept] : cases) {
    // Starts each row from 0.5, which no row expects, so a call that kept the old amount would
    // fail.
    bar.SetFillAmount(0.5f);
    bar.SetFillAmount(given);
    EXPECT_EQ(bar.fillAmount(), kept) << "given " << given;
  }
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "fill amount that is not a number"), 1);
}

TEST_F(Graphics, FillOriginStaysInsideTheMethodsRange) {
  Image& image = Panel("Timer", {{0, 0}, {10, 10}});
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  // A horizontal fill has the origins 0 and 1, so 3 is lowered to 1 with a warning, while
  // Radial360 below keeps it.
  image.SetFillOrigin(3);
  EXPECT_EQ(image.fillOrigin(), 1);
  EXPECT_EQ(test.log().Count(LogLevel::Warning), 1);
  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillOrigin(3);
  EXPECT_EQ(image.fillOrigin(), 3);
  image.SetFillMethod(Image::FillMethod::Vertical);
  EXPECT_EQ(image.fillOrigin(), 1) << "a method change clamps the origin it had";
}

TEST_F(Graphics, FillShapeTellsTheRendererWhatToDraw) {
  Image& image = Panel("Bar", {{0, 0}, {10, 10}});
  EXPECT_EQ(image.fillShape().visible, (UiRect{Vec2(0), Vec2(1)})) << "simple images draw whole";
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.25f);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    UiRect visible;
    float start, sweep;
  };
  // With a fill of 0.25, a linear method shows a quarter of one axis: from origin 1, x runs from
  // 0.75 to 1. A radial method keeps the whole rectangle visible and sweeps a quarter of its
  // angle, so 360 gives 90, 180 gives 45 and 90 gives 22.5, negative when clockwise.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, true, {{0, 0}, {0.25f, 1}}, 0, 0},
      {Image::FillMethod::Horizontal, 1, true, {{0.75f, 0}, {1, 1}}, 0, 0},
      {Image::FillMethod::Vertical, 1, true, {{0, 0.75f}, {1, 1}}, 0, 0},
      {Image::FillMethod::Radial360, 0, true, {Vec2(0), Vec2(1)}, -90, -90},
      {Image::FillMethod::Radial360, 2, false, {Vec2(0), Vec2(1)}, 90, 90},
      {Image::FillMethod::Radial180, 0, true, {Vec2(0), Vec2(1)}, 180, -45},
      {Image::FillMethod::Radial90, 0, false, {Vec2(0), Vec2(1)}, 0, 22.5f},
  };
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    // Has to follow the method, because the origin is clamped to the range of the method in force
    // at the time.
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    Image::FillShape shape = image.fillShape();
    EXPECT_EQ(shape.visible, c.visible) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_FLOAT_EQ(shape.startDegrees, c.start) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_FLOAT_EQ(shape.sweepDegrees, c.sweep) << static_cast<int>(c.method) << "/" << c.origin;
  }
}

TEST_F(Graphics, DisplayColourCombinesTheControlTintAndNestedGroupAlphas) {
  RectTransform& outer = Element("Outer", {{0, 0}, {200, 200}});
  RectTransform& inner = Element("Inner", {{0, 0}, {200, 200}}, &outer.transform());
  auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
  auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.5f);
  int clicks = 0;
  Button& button = MakeButton("Buy", {{0, 0}, {100, 50}}, clicks, &inner.transform());
  auto& image = *button.GetComponent<Image>();
  image.SetColor({1, 0.5f, 1, 0.8f});

  EXPECT_FLOAT_EQ(image.displayColor().a, 0.8f * 0.25f) << "nested alphas multiply";
  innerGroup.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(image.displayColor().a, 0.8f * 0.5f) << "a group that ignores its parents starts afresh";
  // Disabling the inner group drops its alpha and its ignore flag together, so the outer 0.5
  // applies again: 0.4 as before, but from the other group.
  innerGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(image.displayColor().a, 0.8f * 0.5f) << "a disabled group has no effect";

  outerGroup.SetInteractable(false);
  EXPECT_FALSE(button.IsInteractable());
  Color disabled = button.colors().disabled;
  EXPECT_FLOAT_EQ(image.displayColor().g, 0.5f * disabled.g);
  EXPECT_FLOAT_EQ(image.displayColor().a, 0.8f * disabled.a * 0.5f);

  outerGroup.SetInteractable(true);
  ui.Press(button);
  test.Step();
  EXPECT_TRUE(button.pressed());
  // The image's own red is 1, so the displayed red is the tint's alone.
  EXPECT_FLOAT_EQ(image.displayColor().r, button.colors().pressed.r) << "tinted while held";
}

TEST_F(Graphics, TextsLetPressesThroughUnlessAskedOtherwise) {
  int clicks = 0;
  Button& button = MakeButton("Play", {{0, 0}, {100, 50}}, clicks);
  // Created after the button on the same rectangle, so the label lies on top of it.
  auto& label = Element("Label", {{0, 0}, {100, 50}}).gameObject().AddComponent<Text>();
  label.SetText("Play");
  ui.Tap(button);
  test.Step();
  EXPECT_EQ(clicks, 1);
  label.SetRaycastTarget(true);
  ui.Tap(button);
  test.Step();
  EXPECT_EQ(clicks, 1) << "a text that takes presses covers the button";
}

}  // namespace
}  // namespace engine::testing
