/*
 * Checks how a stick turns drags, keys and an override into a direction with each axis held
 * between -1 and 1. The fixture spreads the stick's area over the whole 540 by 960 screen and sets
 * a handle range of 100 units, so 50 pixels of drag read as 0.5. DragBy leaves the pointer down,
 * so a test that presses again calls Release first. The last test builds its own scene with a
 * scaled canvas instead of using the fixture.
 */
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_scene.h"

namespace engine::testing {
namespace {

const Vec2 kPress{270, 300};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class JoystickTest : public UiTestScene {
 protected:
  JoystickTest()
      : area(Element("Joystick", {{0, 0}, {540, 960}})), stick(area.gameObject().AddComponent<Joystick>()) {
    stick.SetHandleRange(100);
  }

  // Steps between press and move, so the stick sees where the press began before it has to measure
  // an offset from there.
  void DragBy(Vec2 offset) {
    test.PointerDown(kPress);
    test.Step();
    test.PointerMove(kPress + offset);
    test.Step();
  }
  void Release(Vec2 at) {
    test.PointerUp(at);
    test.Step();
  }

  // Declared before `stick`, since members are initialised in this order and the stick is added to
  // this element's object.
  RectTransform& area;
  Joystick& stick;
};

TEST_F(JoystickTest, DragGivesTheOffsetOverTheRangeClampedPerAxis) {
  struct Case {
    Vec2 offset, direction;
  };
  // Each axis is clamped alone: (300, 40) gives (3, 0.4) and then (1, 0.4), keeping y as it is. A
  // diagonal can therefore be longer than 1, as with (-1, -1).
  const Case cases[] = {
      {{0, 0}, {0, 0}},       {{50, 0}, {0.5f, 0}},     {{0, -100}, {0, -1}},
      {{300, 40}, {1, 0.4f}}, {{-250, -250}, {-1, -1}}, {{-30, 70}, {-0.3f, 0.7f}},
  };
  for (const Case& c : cases) {
    DragBy(c.offset);
    EXPECT_TRUE(stick.pressed());
    ExpectNear(stick.direction(), c.direction, "direction");
    ExpectNear(stick.basePosition(), kPress, "the base sits where the press began");
    // Uses the clamped direction, so for (300, 40) the handle stays at (370, 340) while the finger
    // is at (570, 340).
    ExpectNear(stick.handlePosition(), kPress + c.direction * 100.0f, "the handle shows the deflection");
    Release(kPress + c.offset);
    EXPECT_FALSE(stick.pressed());
    ExpectNear(stick.direction(), {0, 0}, "released");
  }
}

TEST_F(JoystickTest, TheHandleRangeIsInCanvasUnits) {
  canvas.SetReferenceResolution({1080, 1920});  // half scale: 100 units are 50 pixels
  EXPECT_FLOAT_EQ(stick.handleRangePixels(), 50);
  DragBy({25, -50});
  ExpectNear(stick.direction(), {0.5f, -1});
}

TEST_F(JoystickTest, ArrowsAndWasdAddToTheDragAndTheSumIsClamped) {
  struct Case {
    std::vector<Key> keys;
    Vec2 direction;
  };
  // Arrows and letters feed the same axes, so Up with S cancels out just as Left with Right does.
  const Case cases[] = {
      {{Key::Right}, {1, 0}},      {{Key::A}, {-1, 0}},
      {{Key::W, Key::D}, {1, 1}},  {{Key::Left, Key::Right}, {0, 0}},
      {{Key::Up, Key::S}, {0, 0}}, {{Key::Down}, {0, -1}},
  };
  for (const Case& c : cases) {
    for (Key key : c.keys)
      test.KeyDown(key);
    test.Step();
    ExpectNear(stick.direction(), c.direction, "keys");
    for (Key key : c.keys)
      test.KeyUp(key);
    test.Step();
    ExpectNear(stick.direction(), {0, 0}, "keys released");
  }

  DragBy({-50, 80});
  test.KeyDown(Key::D);
  test.KeyDown(Key::Up);
  test.Step();
  ExpectNear(stick.direction(), {0.5f, 1}, "drag (-0.5, 0.8) plus keys (1, 1)");
}

TEST_F(JoystickTest, DisabledOrHiddenItGivesZeroAndIgnoresInputUntilBack) {
  struct Case {
    const char* name;
    void (*hide)(Joystick&);
    void (*show)(Joystick&);
  };
  const Case cases[] = {
      {"component disabled", [](Joystick& j) { j.SetEnabled(false); },
       [](Joystick& j) { j.SetEnabled(true); }},
      {"object hidden", [](Joystick& j) { j.gameObject().SetActive(false); },
       [](Joystick& j) { j.gameObject().SetActive(true); }},
  };
  for (const Case& c : cases) {
    DragBy({60, 0});
    test.KeyDown(Key::W);
    test.Step();
    ExpectNear(stick.direction(), {0.6f, 1}, c.name);

    c.hide(stick);
    // Checked before any step: hiding has to clear the direction and the press at once.
    ExpectNear(stick.direction(), {0, 0}, c.name);
    EXPECT_FALSE(stick.pressed()) << c.name;
    // Neither an override nor a move of the finger still down may show through while the stick is
    // off.
    stick.SetDirectionOverride({1, 1});
    test.PointerMove(kPress + Vec2(90, 0));
    test.Step();
    ExpectNear(stick.direction(), {0, 0}, c.name);

    // Cleared before the stick returns; otherwise the override would supply the direction instead
    // of the held W.
    stick.ClearDirectionOverride();
    c.show(stick);
    test.Step();
    ExpectNear(stick.direction(), {0, 1}, "back: held keys count, the old press does not");
    test.KeyUp(Key::W);
    // Lifts the finger that has been down since before the hiding, so that DragBy can start a
    // fresh press.
    Release(kPress);
    DragBy({-20, 0});
    ExpectNear(stick.direction(), {-0.2f, 0}, "a new press steers again");
    Release(kPress);
  }
}

TEST_F(JoystickTest, PressesOnOtherUiDoNotMoveTheStickButItsOwnGraphicsDo) {
  int clicks = 0;
  Button& button = MakeButton("Upgrade", {{200, 250}, {340, 350}}, clicks);  // over kPress
  DragBy({80, 0});
  EXPECT_FALSE(stick.pressed());
  ExpectNear(stick.direction(), {0, 0}, "a press that began on a button");
  // Lifted back over the button it pressed, so the button clicks although the finger had moved off
  // to x = 350.
  Release(kPress);
  EXPECT_EQ(clicks, 1) << "the button still gets its click";

  // A second finger on the button while the first steers leaves the stick alone.
  test.PointerDown({100, 100}, 0);
  test.Step();
  test.PointerMove({150, 100}, 0);
  ui.Tap(button, 1);
  test.Step();
  ExpectNear(stick.direction(), {0.5f, 0}, "second finger on the button");
  EXPECT_EQ(clicks, 2);
  Release({150, 100});

  // The stick's own area image takes presses without counting as other UI.
  button.gameObject().SetActive(false);
  // The button is hidden by now, so the press at kPress meets this image.
  area.gameObject().AddComponent<Image>();
  DragBy({0, 40});
  ExpectNear(stick.direction(), {0, 0.4f}, "pressed on the stick's own image");
}

TEST_F(JoystickTest, AnOverrideSetsTheDirectionThroughTheSameRules) {
  stick.SetDirectionOverride({2, -0.5f});
  ExpectNear(stick.direction(), {1, -0.5f}, "clamped, at once");
  DragBy({-100, 0});
  ExpectNear(stick.direction(), {1, -0.5f}, "the override wins over the pointer");
  stick.ClearDirectionOverride();
  ExpectNear(stick.direction(), {-1, 0});
}

TEST_F(JoystickTest, VisualsFollowThePressAndTheBaseReturnsAfterIt) {
  RectTransform& base = Element("Base", {{220, 100}, {320, 200}}, &area.transform());
  RectTransform& handle = Element("Handle", {{245, 125}, {295, 175}}, &base.transform());
  // Element places things by their lower-left corner; centred pivots make a position mean the
  // middle, which is what the checks compare with the press point.
  base.SetPivot(Vec2(0.5f));
  handle.SetPivot(Vec2(0.5f));
  base.transform().SetPosition({270, 150, 0});
  stick.SetVisuals(&base, &handle);
  ExpectNear(Vec2(handle.transform().position()), {270, 150}, "the handle rests on the base");

  DragBy({0, 50});
  ExpectNear(Vec2(base.transform().position()), kPress, "base under the finger");
  ExpectNear(Vec2(handle.transform().position()), kPress + Vec2(0, 50));
  Release(kPress);
  ExpectNear(Vec2(base.transform().position()), {270, 150}, "base back in its place");
  ExpectNear(Vec2(handle.transform().position()), {270, 150});
}

TEST(JoystickScene, WorksWhenBuiltByASceneBuilder) {
  Joystick* stick = nullptr;
  TestWorld test([&stick](World& world) {
    auto& canvas = world.CreateObject("HUD").AddComponent<Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    GameObject& object = world.CreateObject("Joystick", &canvas.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0.5f});  // the lower half of the screen
    rect.SetSizeDelta(Vec2(0));
    rect.SetAnchoredPosition(Vec2(0));
    stick = &object.AddComponent<Joystick>();
  });
  test.Drag({270, 700}, {370, 700}, 1);
  EXPECT_FALSE(stick->pressed()) << "upper half: outside the stick's area";
  test.PointerUp({370, 700});
  test.Step();
  // 25 pixels over a range of 50 give 0.5. The press must start in the lower half, below y = 480.
  test.Drag({270, 200}, {295, 200}, 1);
  EXPECT_FLOAT_EQ(stick->direction().x, 0.5f) << "range 100 units = 50 pixels";
}

}  // namespace
}  // namespace engine::testing
