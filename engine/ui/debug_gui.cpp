/*
 * Forwards each widget call to the DebugGuiSystem of whichever world is current at that moment,
 * and holds no state of its own. Button and TextField hand back the system's result; Label and Box
 * only record.
 */
#include "engine/ui/debug_gui.h"

#include "engine/core/world.h"
#include "engine/ui/debug_gui_system.h"

namespace engine {

bool DebugGui::Button(const GuiRect& rect, std::string_view label, const GuiStyle& style) {
  return World::Current().System<DebugGuiSystem>().Button(rect, label, style);
}

void DebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  World::Current().System<DebugGuiSystem>().Label(rect, text, style);
}

void DebugGui::Box(const GuiRect& rect, const GuiStyle& style) {
  World::Current().System<DebugGuiSystem>().Box(rect, style);
}

std::string DebugGui::TextField(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  return World::Current().System<DebugGuiSystem>().TextField(rect, text, style);
}

}  // namespace engine
