/*
 * Runs a table of marked-up strings through RichText::Parse and compares the resulting runs with
 * the expected text, boldness and optional colour. The rows cover plain text, nested and unclosed
 * tags, tags that vanish without styling, and malformed or unknown ones that stay as literal text.
 */
#include "render/rich_text.h"

#include <gtest/gtest.h>

namespace render {
namespace {

using engine::Color;

TEST(RichText, SplitsColourAndBoldRunsAndLeavesUnknownTagsAsText) {
  // The hex pairs of #ffd23f are 255, 210 and 63, each divided by 255 to give a channel.
  const Color gold{1, 210 / 255.0f, 63 / 255.0f, 1};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt, false}}},
      {"Eaten: <color=#ffd23f>12</color>!",
       {{"Eaten: ", std::nullopt, false}, {"12", gold, false}, {"!", std::nullopt, false}}},
      {"<b>Boss</b> level", {{"Boss", std::nullopt, true}, {" level", std::nullopt, false}}},
      {"<color=red><b>x</b></color>", {{"x", Color{1, 0, 0, 1}, true}}},
      {"<color=#ff000080>half", {{"half", Color{1, 0, 0, 128 / 255.0f}, false}}},
      {"<i>a</i><size=40>b</size>", {{"ab", std::nullopt, false}}},
      {"a <tag> b", {{"a <tag> b", std::nullopt, false}}},
      {"<color=#zzzzzz>bad", {{"<color=#zzzzzz>bad", std::nullopt, false}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", std::nullopt, false}}},
      {"open <", {{"open <", std::nullopt, false}}},
  };
  for (const Case& c : cases) {
    std::vector<TextRun> runs = RichText::Parse(c.text);
    // A count mismatch ends the test here, since the loop below indexes both vectors with the same
    // i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
      // Both optionals must agree before either is dereferenced.
      ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << c.text;
      if (runs[i].color) {
        EXPECT_NEAR(runs[i].color->r, c.runs[i].color->r, 1e-3f) << c.text;
        EXPECT_NEAR(runs[i].color->g, c.runs[i].color->g, 1e-3f) << c.text;
        EXPECT_NEAR(runs[i].color->a, c.runs[i].color->a, 1e-3f) << c.text;
      }
    }
  }
}

}  // namespace
}  // namespace render
