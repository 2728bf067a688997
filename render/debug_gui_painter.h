// DebugGuiPainter: draws the widgets of the last debug GUI pass (DebugGuiSystem::widgets()) with Dear
// ImGui: buttons as rounded panels that light up under the mouse, labels as text, boxes as dark backdrops,
// text fields as light boxes (the focused one outlined, with a caret), each written with its style's
// alignment, padding, font size, weight and colour. GUI rectangles are already in ImGui's space (pixels,
// origin top-left). Presses do not go through ImGui: the window hands them to DebugGuiSystem::PressAt.
#pragma once

#include "engine/math/math.h"

struct ImDrawList;

namespace engine {
class DebugGuiSystem;
struct GuiWidget;
}  // namespace engine

namespace render {

class UiFonts;

class DebugGuiPainter {
 public:
  explicit DebugGuiPainter(const UiFonts& fonts) : fonts_(fonts) {}

  /// `mouse` in GUI space, for the hover light.
  void Paint(const engine::DebugGuiSystem& gui, ImDrawList& list, engine::Vec2 mouse) const;

 private:
  void PaintText(const engine::GuiWidget& widget, ImDrawList& list) const;

  const UiFonts& fonts_;
};

}  // namespace render
