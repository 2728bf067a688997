/*
 * Drives a slider, a dropdown and a text input field through setters and simulated pointer and key
 * input, and checks which values they keep and what they report. Where events matter, a listener
 * records them in a vector that is compared as a whole, so a missing or an extra notification
 * shows. Pointer moves and key presses are followed by a step before their effect is checked.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_test_scene.h"

namespace engine::testing {
namespace {

class Controls : public UiTestScene {
 protected:
  template <class T>
  T& Control(const std::string& name, UiRect screenRect) {
    GameObject& object = Panel(name, screenRect).gameObject();
    return object.AddComponent<T>();
  }
};

TEST_F(Controls, SliderClampsItsValueAndNotifiesOnlyOnChange) {
  auto& slider = Control<Slider>("Angle", {{0, 0}, {300, 20}});
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider.SetMinValue(-150);
  slider.SetMaxValue(150);
  EXPECT_TRUE(heard.empty()) << "0 is inside the new range";

  // Five sets but four events: the second 40 changes nothing, while 151 and -1000 are reported as
  // the clamped 150 and -150.
  const std::pair<float, float> cases[] = {{40, 40}, {40, 40}, {151, 150}, {-1000, -150}, {-7.5f, -7.5f}};
  for (auto [given, kept] : cases) {
    slider.SetValue(given);
    EXPECT_EQ(slider.value(), kept) << "given " << given;
  }
  EXPECT_EQ(heard, (std::vector<float>{40, 150, -150, -7.5f})) << "setting the same value is silent";

  heard.clear();
  slider.SetWholeNumbers(true);
  EXPECT_EQ(slider.value(), -8) << "rounded to the nearest whole number";
  slider.SetMaxValue(-100);
  EXPECT_EQ(slider.value(), -100) << "a narrower range re-clamps";
  // With minimum 0 and maximum -100 the value may lie in [-100, 0], so -100 stays; measured from
  // the minimum it is at the far end, (-100 - 0) / (-100 - 0) = 1.
  slider.SetMinValue(0);
  EXPECT_EQ(slider.value(), -100) << "a reversed range is used as [max, min]";
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
  // NaN can't be clamped by comparison, since ordering comparisons with it are false; it is
  // refused with a warning, and no event follows.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider.value(), -100);
  EXPECT_EQ(heard, (std::vector<float>{-8, -100}));
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "not a number"), 1);
}

TEST_F(Controls, SliderFollowsThePointerAlongItsDirection) {
  auto& slider = Control<Slider>("Volume", {{100, 0}, {400, 20}});
  slider.SetMaxValue(10);
  // The slider spans x 100 to 400, so 250 is 150/300 of the way, and half of the range 0 to 10 is
  // 5; x 175 below gives 75/300, or 2.5.
  test.PointerDown({250, 10});
  test.Step();
  EXPECT_FLOAT_EQ(slider.value(), 5) << "pressed half way";
  test.PointerMove({900, 10});
  test.Step();
  EXPECT_FLOAT_EQ(slider.value(), 10) << "dragged past the end";
  test.PointerMove({175, 300});
  test.Step();
  EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "dragging off the slider keeps following";
  test.PointerUp({175, 300});
  test.Step();

  // Reversed, the same x 175 counts from the right edge: 225/300 of 10 is 7.5.
  slider.SetDirection(Slider::Direction::RightToLeft);
  test.Tap({175, 10});
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
}

TEST_F(Controls, DropdownKeepsItsValueInsideTheOptions) {
  auto& dropdown = Control<Dropdown>("AbChoice", {{0, 0}, {300, 60}});
  auto& caption = Element("Caption", {{0, 0}, {300, 60}}).gameObject().AddComponent<Text>();
  dropdown.SetCaptionText(&caption);
  std::vector<int> heard;
  dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });

  dropdown.SetValue(3);
  EXPECT_EQ(dropdown.value(), 0) << "no options: always 0";
  dropdown.SetOptions({"control"});
  dropdown.AddOptions({"sample_a", "sample_b"});
  EXPECT_EQ(caption.text(), "control");
  dropdown.SetValue(7);
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(dropdown.selectedText(), "sample_b");
  EXPECT_EQ(caption.text(), "sample_b");
  dropdown.SetValue(-4);
  EXPECT_EQ(dropdown.value(), 0);
  dropdown.SetValue(2);
  // The shorter list moves the value from 2 to 1 without an event, unlike the slider, which
  // reports a value changed by its new range. The last 2 heard comes from SetValue.
  dropdown.SetOptions({"control", "sample_a"});
  EXPECT_EQ(dropdown.value(), 1) << "fewer options re-clamp the value";
  EXPECT_EQ(heard, (std::vector<int>{2, 0, 2})) << "option changes do not notify";

  ui.Tap(dropdown);
  test.Step();
  EXPECT_TRUE(dropdown.expanded());
  ui.Tap(dropdown);
  test.Step();
  EXPECT_FALSE(dropdown.expanded());
}

TEST_F(Controls, InputFieldCutsToItsLimitAndEndsTheEditWhenThePointerGoesElsewhere) {
  auto& field = Control<InputField>("Password", {{0, 100}, {300, 160}});
  auto& shown = Element("Shown", {{0, 100}, {300, 160}}).gameObject().AddComponent<Text>();
  field.SetTextComponent(&shown);
  field.SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
  field.onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });

  field.SetText("h\u00e9llo world");  // é is two bytes but one character
  EXPECT_EQ(field.text(), "h\u00e9llo");
  EXPECT_EQ(shown.text(), "h\u00e9llo");
  field.AppendText("!");
  EXPECT_EQ(field.text(), "h\u00e9llo") << "typing is ignored while not focused";

  ui.Tap(field);
  test.Step();
  ASSERT_TRUE(field.isFocused());
  // Two backspaces leave three characters, so of the three typed next only two fit under the limit
  // of 5.
  field.Backspace();
  field.Backspace();
  field.AppendText("p!?");
  EXPECT_EQ(field.text(), "h\u00e9lp!") << "typed text is cut to the limit";

  test.Tap({500, 900});  // a press on nothing ends the edit
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"h\u00e9lp!"});

  ui.Tap(field);
  test.Step();
  test.KeyDown(Key::Enter);
  test.Step();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends.size(), 2u) << "Enter ends the edit too";
  // One entry per change of text: the set, two backspaces and one append. Ending an edit adds
  // nothing here, nor does the ignored typing.
  EXPECT_EQ(changes, (std::vector<std::string>{"h\u00e9llo", "h\u00e9ll", "h\u00e9l", "h\u00e9lp!"}));
}

}  // namespace
}  // namespace engine::testing
