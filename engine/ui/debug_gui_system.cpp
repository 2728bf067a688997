/*
 * Matches input to widgets by label and order, since each pass rebuilds its list from nothing.
 * Presses and edits wait in queues; BeforeGui sets the queued presses aside for the coming pass,
 * the widget calls take them while filling building_, and AfterGui moves that list to published_,
 * which PressAt and Find read. An occurrence worked out from published_ finds its button again
 * only if the next pass draws the buttons with that label in the same order.
 */
#include "engine/ui/debug_gui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void DebugGuiSystem::BeforeGui() {
  building_.clear();
  fieldsDrawn_ = 0;
  focusedDrawn_ = false;
  // Presses queued while the pass runs land in queued_ and so wait for the pass after.
  honouring_ = std::move(queued_);
  // A moved-from vector is valid but not guaranteed empty.
  queued_.clear();
}

void DebugGuiSystem::AfterGui() {
  published_ = std::move(building_);
  building_.clear();
  for (const QueuedPress& press : honouring_) {
    Log::Warning("gui: no button labelled '" + press.label + "' took the press in this GUI pass");
  }
  honouring_.clear();
  // A closed window's field cannot keep the keys.
  if (!focusedDrawn_) {
    focusedField_.reset();
    edits_.clear();
  }
}

bool DebugGuiSystem::Button(const GuiRect& rect, std::string_view label, const GuiStyle& style) {
  // This button's occurrence among the buttons with the same label in this pass.
  int occurrence =
      static_cast<int>(std::count_if(building_.begin(), building_.end(), [&](const GuiWidget& w) {
        return w.kind == GuiWidgetKind::Button && w.text == label;
      }));
  auto press = std::find_if(honouring_.begin(), honouring_.end(), [&](const QueuedPress& p) {
    return p.label == label && p.occurrence == occurrence;
  });
  bool pressed = press != honouring_.end();
  if (pressed) honouring_.erase(press);
  // Recorded after the count, so the first button with a label is occurrence 0.
  building_.push_back(GuiWidget{GuiWidgetKind::Button, rect, std::string(label), style, pressed});
  return pressed;
}

void DebugGuiSystem::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  building_.push_back(GuiWidget{GuiWidgetKind::Label, rect, std::string(text), style, false});
}

void DebugGuiSystem::Box(const GuiRect& rect, const GuiStyle& style) {
  building_.push_back(GuiWidget{GuiWidgetKind::Box, rect, std::string(), style, false});
}

std::string DebugGuiSystem::TextField(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  const int index = fieldsDrawn_++;
  std::string edited(text);
  const bool focused = focusedField_ == index;
  if (focused) {
    focusedDrawn_ = true;
    for (const std::string& edit : edits_) {
      if (!edit.empty()) {
        edited += edit;
        continue;
      }
      // Back over one whole UTF-8 character: continuation bytes are 10xxxxxx.
      while (!edited.empty() && (static_cast<unsigned char>(edited.back()) & 0xC0) == 0x80)
        edited.pop_back();
      // Takes the lead byte or a plain ASCII character: for C3 A9 the loop drops A9 and this drops
      // C3.
      if (!edited.empty()) edited.pop_back();
    }
    edits_.clear();
  }
  GuiWidget widget{GuiWidgetKind::TextField, rect, edited, style, false};
  widget.focused = focused;
  building_.push_back(std::move(widget));
  return edited;
}

void DebugGuiSystem::TypeText(std::string_view typed) {
  // Empty text is refused because an empty entry would be read as a backspace.
  if (!focusedField_ || typed.empty()) return;
  edits_.emplace_back(typed);
}

void DebugGuiSystem::Backspace() {
  if (focusedField_) edits_.emplace_back();
}

// The pointers lead into published_ and go stale when AfterGui replaces it.
std::vector<const GuiWidget*> DebugGuiSystem::Find(std::string_view text) const {
  std::vector<const GuiWidget*> found;
  for (const GuiWidget& widget : published_) {
    if (widget.text == text) found.push_back(&widget);
  }
  return found;
}

void DebugGuiSystem::PressButton(std::string_view label, int occurrence) {
  queued_.push_back(QueuedPress{std::string(label), occurrence});
}

bool DebugGuiSystem::PressAt(Vec2 guiPoint) {
  for (auto it = published_.rbegin(); it != published_.rend(); ++it) {
    if (it->kind == GuiWidgetKind::TextField && it->rect.Contains(guiPoint)) {
      // it.base() - 1 is the pressed widget itself, so only fields drawn before it count: the
      // second field gets index 1.
      focusedField_ =
          static_cast<int>(std::count_if(published_.begin(), it.base() - 1, [](const GuiWidget& w) {
            return w.kind == GuiWidgetKind::TextField;
          }));
      // Edits still queued for the previously focused field must not reach this one.
      edits_.clear();
      return true;
    }
    if (!it->rect.Contains(guiPoint)) continue;
    if (it->kind == GuiWidgetKind::Box) {
      focusedField_.reset();
      return true;
    }
    // Labels let the press through to whatever was drawn beneath them.
    if (it->kind != GuiWidgetKind::Button) continue;
    focusedField_.reset();
    int occurrence =
        static_cast<int>(std::count_if(published_.begin(), it.base() - 1, [&](const GuiWidget& w) {
          return w.kind == GuiWidgetKind::Button && w.text == it->text;
        }));
    PressButton(it->text, occurrence);
    return true;
  }
  focusedField_.reset();
  return false;
}

Vec2 DebugGuiSystem::ScreenToGui(Vec2 screenPoint) const {
  // Flips y: on a screen 1080 pixels high, 1000 becomes 80.
  return {screenPoint.x, static_cast<float>(world_.input().screenHeight()) - screenPoint.y};
}

}  // namespace engine
