#include "engine/ui/debug_gui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void DebugGuiSystem::BeforeGui() {
  building_.clear();
  honouring_ = std::move(queued_);
  queued_.clear();
}

void DebugGuiSystem::AfterGui() {
  published_ = std::move(building_);
  building_.clear();
  for (const QueuedPress& press : honouring_) {
    Log::Warning("gui: no button labelled '" + press.label + "' took the press in this GUI pass");
  }
  honouring_.clear();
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
  building_.push_back(GuiWidget{GuiWidgetKind::Button, rect, std::string(label), style, pressed});
  return pressed;
}

void DebugGuiSystem::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  building_.push_back(GuiWidget{GuiWidgetKind::Label, rect, std::string(text), style, false});
}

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
    if (it->kind != GuiWidgetKind::Button || !it->rect.Contains(guiPoint)) continue;
    int occurrence =
        static_cast<int>(std::count_if(published_.begin(), it.base() - 1, [&](const GuiWidget& w) {
          return w.kind == GuiWidgetKind::Button && w.text == it->text;
        }));
    PressButton(it->text, occurrence);
    return true;
  }
  return false;
}

Vec2 DebugGuiSystem::ScreenToGui(Vec2 screenPoint) const {
  return {screenPoint.x, static_cast<float>(world_.input().screenHeight()) - screenPoint.y};
}

}  // namespace engine
