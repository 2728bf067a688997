/*
 * Replays the debug GUI's widget list into an ImGui draw list, giving each widget a background
 * chosen by its kind and then its text. Widgets are painted in list order, so later ones cover
 * earlier ones. Nothing is remembered between calls, and the fonts are held by reference, so they
 * must outlive the painter.
 */
#include "render/debug_gui_painter.h"

#include <imgui.h>

#include <string>

#include "engine/ui/debug_gui_system.h"
#include "render/ui_fonts.h"

namespace render {

void DebugGuiPainter::Paint(const engine::DebugGuiSystem& gui, ImDrawList& list, engine::Vec2 mouse) const {
  for (const engine::GuiWidget& widget : gui.widgets()) {
    const engine::GuiRect& r = widget.rect;
    if (widget.kind == engine::GuiWidgetKind::Button) {
      // Hover only changes the fill colour; no press is handled here.
      const bool hovered = r.Contains(mouse);
      const ImVec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
      list.AddRectFilled(min, max, hovered ? IM_COL32(80, 96, 130, 230) : IM_COL32(40, 44, 56, 215), 6);
      list.AddRect(min, max, IM_COL32(200, 205, 220, 200), 6, 0, 1.5f);
    } else if (widget.kind == engine::GuiWidgetKind::Box) {
      list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), IM_COL32(14, 16, 24, 225),
                         10);
    } else if (widget.kind == engine::GuiWidgetKind::TextField) {
      const ImVec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
      list.AddRectFilled(min, max, IM_COL32(236, 238, 244, 245), 4);
      list.AddRect(min, max, widget.focused ? IM_COL32(90, 150, 255, 255) : IM_COL32(120, 125, 140, 220), 4,
                   0, widget.focused ? 2.5f : 1.5f);
    }
    // Comes after the background, which would otherwise hide the text. A kind with no branch above
    // gets text alone.
    PaintText(widget, list);
  }
}

void DebugGuiPainter::PaintText(const engine::GuiWidget& widget, ImDrawList& list) const {
  // The focused field shows a caret after its text.
  const std::string text = widget.focused ? widget.text + "|" : widget.text;
  if (text.empty()) return;
  const engine::GuiStyle& style = widget.style;
  const float size = style.fontSize > 0 ? static_cast<float>(style.fontSize) : UiFonts::kDefaultSize;
  ImFont* font = fonts_.Pick(size, style.bold);
  const engine::GuiRect& r = widget.rect;
  const float left = r.x + static_cast<float>(style.padding.left);
  const float top = r.y + static_cast<float>(style.padding.top);
  const float width = r.width - static_cast<float>(style.padding.left + style.padding.right);
  const float height = r.height - static_cast<float>(style.padding.top + style.padding.bottom);
  // A wrap width of 0 turns wrapping off, which is the fallback when padding uses up the whole
  // width. AddText below gets the same wrap width, so the measured extent matches what is drawn.
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, width > 0 ? width : 0, text.c_str());
  const int anchor = static_cast<int>(style.alignment);
  // The alignment is read as a cell of a 3 x 3 grid, the remainder giving the column and the
  // quotient the row, each worth half the free space. Value 5 is column 2, row 1: flush right and
  // vertically centred.
  const float x = left + (width - extent.x) * static_cast<float>(anchor % 3) * 0.5f;
  const float y = top + (height - extent.y) * static_cast<float>(anchor / 3) * 0.5f;
  const engine::Color& c = style.textColor;
  list.AddText(font, size, ImVec2(x, y), ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)),
               text.c_str(), nullptr, width > 0 ? width : 0);
}

}  // namespace render
