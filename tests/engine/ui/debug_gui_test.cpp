/*
 * Exercises an immediate-mode GUI in which components redraw their widgets in OnGUI and learn of a
 * press from the return value of the call that draws the button. Presses and typing are sent
 * between steps, and the next pass hands them to the widgets. Focus differs: it moves as soon as
 * PressAt is called. The two components here count presses or keep field text so that the tests
 * can see what a pass delivered.
 */
#include "engine/ui/debug_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/ui/debug_gui_system.h"

namespace engine::testing {
namespace {

// A debug overlay in the manner of the game's preference deleter: two styled buttons every GUI pass.
class Overlay : public Component {
 public:
  int clears = 0;
  int moneys = 0;
  int passes = 0;
  GuiStyle style;

 protected:
  void OnGUI() override {
    ++passes;
    if (passes == 1) {
      style = GuiStyle::Button();
      style.alignment = TextAnchor::MiddleLeft;
      style.margin = style.padding = RectOffset{};
      style.fontSize = 30;
      style.bold = true;
    }
    if (DebugGui::Button({10, 10, 200, 100}, "Clear Progress", style)) ++clears;
    if (DebugGui::Button({400, 10, 200, 100}, "+ 100 Money", style)) ++moneys;
    // The text changes with each pass, so a test can tell which pass the published widgets came
    // from.
    DebugGui::Label({10, 120, 200, 30}, "passes " + std::to_string(passes));
  }
};

class DebugGuiTest : public ::testing::Test {
 protected:
  TestWorld test;
  Overlay& overlay = test.world().CreateObject("Overlay").AddComponent<Overlay>();
  DebugGuiSystem& gui() { return test.world().System<DebugGuiSystem>(); }
};

TEST_F(DebugGuiTest, EachPassPublishesItsOwnWidgets) {
  test.Step(2);
  const auto& widgets = gui().widgets();
  ASSERT_EQ(widgets.size(), 3u) << "one pass's widgets, not an accumulation";
  EXPECT_EQ(widgets[0].kind, GuiWidgetKind::Button);
  EXPECT_EQ(widgets[0].text, "Clear Progress");
  EXPECT_EQ(widgets[0].rect, (GuiRect{10, 10, 200, 100}));
  EXPECT_EQ(widgets[1].rect, (GuiRect{400, 10, 200, 100}));
  EXPECT_EQ(widgets[1].style, overlay.style);
  EXPECT_EQ(widgets[1].style.alignment, TextAnchor::MiddleLeft);
  EXPECT_EQ(widgets[1].style.fontSize, 30);
  EXPECT_EQ(widgets[2].kind, GuiWidgetKind::Label);
  EXPECT_EQ(widgets[2].text, "passes 2");
}

TEST_F(DebugGuiTest, APressByLabelIsHonouredOnceOnTheNextPass) {
  test.Step();
  // The press waits for the next pass, where the button's call returns true once; the two steps
  // after that must not count it again.
  gui().PressButton("+ 100 Money");
  EXPECT_EQ(overlay.moneys, 0) << "nothing happens before the next pass";
  test.Step();
  EXPECT_EQ(overlay.moneys, 1);
  EXPECT_EQ(overlay.clears, 0);
  EXPECT_TRUE(gui().Find("+ 100 Money").at(0)->pressed);
  test.Step(2);
  EXPECT_EQ(overlay.moneys, 1);

  gui().PressButton("Quit");
  test.Step();
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "no button labelled 'Quit'"), 1);
}

TEST_F(DebugGuiTest, APressAtAPointGoesToTheButtonThere) {
  test.Step();
  // x 300 falls in the gap between the buttons, which span 10 to 210 and 400 to 600.
  EXPECT_FALSE(gui().PressAt({300, 50})) << "between the buttons";
  // The window gives screen points (origin bottom-left); GUI rectangles start at the top-left.
  Vec2 point = gui().ScreenToGui({20, static_cast<float>(test.world().input().screenHeight()) - 20});
  // Flipping y turns 20 below the screen's top edge into GUI y 20, inside the first button's 10 to
  // 110.
  EXPECT_EQ(point, Vec2(20, 20));
  EXPECT_TRUE(gui().PressAt(point));
  test.Step();
  EXPECT_EQ(overlay.clears, 1);
  EXPECT_EQ(overlay.moneys, 0);
}

// Two text fields and a button, the fields keeping what they return, in the manner of a debug window.
class Form : public Component {
 public:
  std::string first = "ab";
  std::string second;
  int oks = 0;

 protected:
  void OnGUI() override {
    // Drawn first, the box lies behind the fields and the button and takes presses that fall in
    // the gaps.
    DebugGui::Box({0, 0, 220, 160});
    // The call returns the edited text, which must be stored for the next pass; otherwise typed
    // characters would be lost.
    first = DebugGui::TextField({10, 10, 200, 40}, first);
    second = DebugGui::TextField({10, 60, 200, 40}, second);
    if (DebugGui::Button({10, 110, 200, 40}, "OK")) ++oks;
  }
};

TEST(DebugGuiTextField, TypingGoesToThePressedFieldOnlyUntilThePressGoesElsewhereAndABackdropKeepsPresses) {
  TestWorld test;
  Form& form = test.world().CreateObject("Form").AddComponent<Form>();
  DebugGuiSystem& gui = test.world().System<DebugGuiSystem>();
  test.Step();
  gui.TypeText("lost");
  test.Step();
  EXPECT_EQ(form.first, "ab") << "nothing has the focus yet";

  // y 80 lies in the second field, 60 to 100. Both pieces typed before the step join in order, and
  // the text typed earlier without focus does not turn up.
  EXPECT_TRUE(gui.PressAt({50, 80}));
  EXPECT_TRUE(gui.textFocused());
  gui.TypeText("zé");
  gui.TypeText("!");
  test.Step();
  EXPECT_EQ(form.second, "zé!");
  EXPECT_EQ(form.first, "ab");
  EXPECT_TRUE(gui.Find("zé!").at(0)->focused);
  gui.Backspace();
  gui.Backspace();
  test.Step();
  EXPECT_EQ(form.second, "z") << "a backspace takes a whole character";

  EXPECT_TRUE(gui.PressAt({50, 105}));  // between the field and the button, on the backdrop
  EXPECT_FALSE(gui.textFocused());
  test.Step();
  EXPECT_EQ(form.oks, 0) << "the backdrop takes the press and does nothing with it";
  EXPECT_FALSE(gui.PressAt({300, 300})) << "off the backdrop the press goes on to the game";

  gui.FocusTextField(1);
  EXPECT_TRUE(gui.PressAt({50, 130}));  // the button
  EXPECT_FALSE(gui.textFocused());
  test.Step();
  EXPECT_EQ(form.oks, 1);
  // The field is focused and drawn once before the window closes, so the focus goes because its
  // OnGUI stops running.
  gui.FocusTextField(0);
  test.Step();
  form.gameObject().SetActive(false);  // the window closes
  test.Step();
  EXPECT_FALSE(gui.textFocused()) << "a field no longer drawn keeps no keys";
}

}  // namespace
}  // namespace engine::testing
