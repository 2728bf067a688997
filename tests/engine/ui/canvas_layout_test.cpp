#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "ui_test_scene.h"

namespace engine::testing {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectRect(UiRect actual, UiRect expected, const char* what) {
  ExpectNear(actual.min, expected.min, what);
  ExpectNear(actual.max, expected.max, what);
}

TEST(CanvasScaler, BlendsWidthAndHeightRatiosGeometrically) {
  struct Case {
    Vec2 screen, reference;
    float match, factor;
  };
  const Case cases[] = {
      {{540, 960}, {1080, 1920}, 0, 0.5f},  // same aspect: every match agrees
      {{540, 960}, {1080, 1920}, 1, 0.5f},
      {{1920, 1080}, {1080, 1920}, 0, 1920.0f / 1080.0f},  // landscape, follow the width
      {{1920, 1080}, {1080, 1920}, 1, 1080.0f / 1920.0f},  // follow the height
      {{1920, 1080}, {1080, 1920}, 0.5f, 1.0f},            // geometric mean of the two
      {{1920, 1080}, {1080, 1920}, 7, 1080.0f / 1920.0f},  // match clamped to 1
      {{0, 960}, {1080, 1920}, 0, 1.0f},                   // no screen yet
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, c.reference, c.match), c.factor, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

class CanvasLayout : public UiTestScene {};

TEST_F(CanvasLayout, PlacesItselfForTheScreenAndKeepsAnchoredElementsInPlaceWhenTheScreenChanges) {
  canvas.SetReferenceResolution({1080, 1920});
  // A 200 x 100 badge 10 units from the top-right corner, and a bar across the top, 80 high.
  GameObject& badgeObject = world().CreateObject("Badge", &canvas.transform());
  auto& badge = badgeObject.AddComponent<RectTransform>();
  badge.SetAnchors(Vec2(1), Vec2(1));
  badge.SetPivot(Vec2(1));
  badge.SetSizeDelta({200, 100});
  badge.SetAnchoredPosition({-10, -10});
  GameObject& barObject = world().CreateObject("Bar", &canvas.transform());
  auto& bar = barObject.AddComponent<RectTransform>();
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 80});

  // 540 x 960 portrait: half the reference.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  ExpectNear(canvas.size(), {1080, 1920}, "canvas size");
  ExpectNear(Vec2(canvas.transform().position()), {270, 480}, "canvas sits at the screen centre");
  ExpectRect(badge.ScreenRect(), {{435, 905}, {535, 955}}, "badge, portrait");
  ExpectRect(bar.ScreenRect(), {{0, 920}, {540, 960}}, "bar, portrait");

  // 1920 x 1080 landscape, following the width: the canvas becomes 1080 x 607.5 units.
  world().input().SetScreenSize(1920, 1080);
  test.Step();
  float factor = 1920.0f / 1080.0f;
  EXPECT_NEAR(canvas.scaleFactor(), factor, 1e-5f);
  ExpectNear(canvas.size(), {1080, 607.5f}, "canvas size, landscape");
  ExpectNear(badge.anchoredPosition(), {-10, -10}, "anchored position kept");
  ExpectRect(badge.ScreenRect(),
             {{1920 - 210 * factor, 1080 - 110 * factor}, {1920 - 10 * factor, 1080 - 10 * factor}},
             "badge stays in the corner");
  ExpectRect(bar.ScreenRect(), {{0, 1080 - 80 * factor}, {1920, 1080}}, "bar spans the new width");

  // Changing the match re-lays out at once.
  canvas.SetMatchWidthOrHeight(1);
  EXPECT_NEAR(canvas.scaleFactor(), 0.5625f, 1e-5f);
  ExpectRect(badge.ScreenRect(),
             {{1920 - 210 * 0.5625f, 1080 - 110 * 0.5625f}, {1920 - 5.625f, 1080 - 5.625f}},
             "badge after the match change");
}

TEST_F(CanvasLayout, RectTransformDerivesItsRectFromAnchorsSizeAndTheTransform) {
  // A 300 x 200 panel with its lower left at (100, 100).
  RectTransform& panel = Element("Panel", {{100, 100}, {400, 300}});
  GameObject& childObject = world().CreateObject("Child", &panel.transform());
  auto& child = childObject.AddComponent<RectTransform>();
  child.SetAnchors({0, 0}, {1, 0.5f});  // the lower half, 10 units in from each side
  child.SetSizeDelta({-20, 0});
  child.SetAnchoredPosition({0, 0});

  ExpectNear(child.size(), {280, 100}, "size = parent x anchor span + sizeDelta");
  ExpectRect(child.ScreenRect(), {{110, 100}, {390, 200}}, "child on screen");
  ExpectNear(Vec2(child.transform().localPosition()), {150, 50}, "pivot at the anchors' centre in the panel");

  // The Transform is the truth: moving it (as a tween does) moves the element and its anchored position.
  child.transform().SetPosition(child.transform().position() + Vec3(0, 30, 0));
  ExpectNear(child.anchoredPosition(), {0, 30}, "anchored position follows the transform");
  ExpectRect(child.ScreenRect(), {{110, 130}, {390, 230}}, "moved child");

  // New anchors keep the anchored position: the child moves with them.
  child.SetAnchors({0, 0.5f}, {1, 1});
  ExpectRect(child.ScreenRect(), {{110, 230}, {390, 330}}, "upper half, still 30 up");

  // Resizing the panel keeps the child anchored to the panel's top and stretched to its width.
  panel.SetSizeDelta({500, 400});
  ExpectRect(panel.ScreenRect(), {{100, 100}, {600, 500}}, "panel grows from its pivot");
  ExpectRect(child.ScreenRect(), {{110, 330}, {590, 530}}, "child follows the panel's upper half");
}

TEST_F(CanvasLayout, ConvertsBetweenScreenCanvasAndLocalSpaces) {
  canvas.SetReferenceResolution({1080, 1920});
  ExpectNear(canvas.ScreenToCanvas({270, 96}), {540, 192}, "screen to canvas");
  ExpectNear(canvas.CanvasToScreen({540, 192}), {270, 96}, "canvas to screen");

  // A 100 x 20 bar (canvas units) at the screen centre, turned 45 degrees and scaled twice.
  GameObject& object = world().CreateObject("Needle", &canvas.transform());
  auto& needle = object.AddComponent<RectTransform>();
  needle.SetSizeDelta({100, 20});
  needle.transform().SetLocalEulerAngles({0, 0, 45});
  needle.transform().SetLocalScale(Vec3(2));
  Vec2 centre{270, 480};
  ExpectNear(needle.LocalToScreen({50, 0}), centre + Vec2(50 * std::sqrt(0.5f)), "tip on screen");
  ExpectNear(needle.ScreenToLocal(needle.LocalToScreen({-30, 7})), {-30, 7}, "round trip");
  EXPECT_TRUE(needle.ContainsScreenPoint(centre + Vec2(30, 30)));
  EXPECT_FALSE(needle.ContainsScreenPoint(centre + Vec2(30, -30))) << "inside the bounds, off the turned bar";
  ExpectRect(needle.ScreenRect(), {centre - Vec2(60 * std::sqrt(0.5f)), centre + Vec2(60 * std::sqrt(0.5f))},
             "bounds of the turned corners");
}

}  // namespace
}  // namespace engine::testing
