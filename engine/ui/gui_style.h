// How a debug GUI widget lays out and writes its text: alignment, outer margin, inner padding, font size
// (0: the window's default), weight and colour.
//
//   GuiStyle style = GuiStyle::Button();
//   style.alignment = TextAnchor::MiddleLeft;  style.margin = style.padding = {};
//   style.fontSize = 30;  style.bold = true;
#pragma once

#include "engine/math/color.h"
#include "engine/ui/text_anchor.h"

namespace engine {

/// Pixel offsets from each edge of a rectangle.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

struct GuiStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  RectOffset margin;
  RectOffset padding;
  int fontSize = 0;
  bool bold = false;
  Color textColor{0.94f, 0.94f, 0.96f, 1};

  /// The default look of a button: centred text, small margins and padding.
  static GuiStyle Button() { return {TextAnchor::MiddleCenter, {4, 4, 4, 4}, {6, 6, 3, 3}, 0, false}; }
  /// The default look of a label: text from the upper left, small margins and padding.
  static GuiStyle Label() { return {TextAnchor::UpperLeft, {4, 4, 4, 4}, {2, 2, 2, 2}, 0, false}; }
  /// The default look of a text field: dark text from the left on a light box.
  static GuiStyle TextField() {
    return {TextAnchor::MiddleLeft, {4, 4, 4, 4}, {8, 8, 3, 3}, 0, false, {0, 0, 0, 1}};
  }

  friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

}  // namespace engine
