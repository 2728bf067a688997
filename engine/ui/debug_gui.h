// DebugGui: the immediate-mode debug GUI, for use inside a component's OnGUI. Every call draws one
// widget for this frame only; a button returns true in the pass in which it is pressed.
//
//   void OnGUI() override {
//     if (!initDone) InitStyles();
//     if (DebugGui::Button({10, 10, 200, 100}, "Clear Progress", style)) world().prefs().DeleteAll();
//   }
//
// A text field shows `text` and returns it with this pass's typing applied while it has the focus:
//   code = DebugGui::TextField({10, 120, 300, 60}, code);
//
// Rectangles are screen pixels with the origin at the TOP-left (see GuiRect). The widgets are recorded by
// the current world's DebugGuiSystem; calls outside the OnGUI pass are recorded into a list that the next
// pass throws away.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/gui_rect.h"
#include "engine/ui/gui_style.h"

namespace engine {

class DebugGui {
 public:
  static bool Button(const GuiRect& rect, std::string_view label, const GuiStyle& style = GuiStyle::Button());
  static void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = GuiStyle::Label());
  /// A backdrop under the widgets drawn after it; presses on it go no further.
  static void Box(const GuiRect& rect, const GuiStyle& style = GuiStyle::Label());
  static std::string TextField(const GuiRect& rect, std::string_view text,
                               const GuiStyle& style = GuiStyle::TextField());
};

}  // namespace engine
