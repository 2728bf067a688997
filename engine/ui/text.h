// Text: a string drawn in the element's rectangle with a font size, alignment and weight. Rich-text
// colour mark-up is kept in the string as given; the renderer interprets it.
// Texts do not take pointer presses by default (raycastTarget false), so labels over the play area never
// block the joystick; a button's label sits on the button's own image anyway.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  /// [Limit: >= 1] Smaller sizes give 1.
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bold_ = false;
};

}  // namespace engine
