// RichText: the colour mark-up texts carry, split into runs the painter draws one after another.
// Understood tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue, yellow, white,
// black, orange, cyan, magenta, grey/gray, purple) and </color>; <b>...</b> for bold; <i>, </i>,
// <size=N>, </size> are dropped. Anything else, including tags with bad values, stays as literal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace render {

struct TextRun {
  std::string text;
  /// Null: the text's own colour.
  std::optional<engine::Color> color;
  bool bold = false;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  /// Runs in order; neighbours with the same look are merged. Unclosed tags last to the end.
  static std::vector<TextRun> Parse(std::string_view text);
  /// "#RRGGBB", "#RRGGBBAA" or a colour name; null when not understood.
  static std::optional<engine::Color> ParseColor(std::string_view value);
};

}  // namespace render
