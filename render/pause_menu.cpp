#include "render/pause_menu.h"

#include <imgui.h>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"

namespace render {
namespace {

bool Switch(engine::World& world, const char* label, const char* key) {
  bool on = world.prefs().GetInt(key, 1) != 0;
  if (ImGui::Checkbox(label, &on)) world.prefs().SetInt(key, on ? 1 : 0);
  return on;
}

}  // namespace

void PauseMenu::Open(engine::World& world) {
  if (open_) return;
  open_ = true;
  savedTimeScale_ = world.time().timeScale();
  world.time().SetTimeScale(0);
}

void PauseMenu::Close(engine::World& world) {
  if (!open_) return;
  open_ = false;
  world.time().SetTimeScale(savedTimeScale_);
}

PauseMenu::Choice PauseMenu::Draw(engine::World& world) {
  if (!open_) return Choice::None;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 110));
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(260, 0));
  Choice choice = Choice::None;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("Paused", nullptr, flags)) {
    const ImVec2 wide(-1, 0);
    if (ImGui::Button("Resume", wide)) Close(world);
    Switch(world, "Sound", kSoundKey);
    Switch(world, "Haptics", kHapticKey);
    if (ImGui::Button("Quit", wide)) choice = Choice::Quit;
  }
  ImGui::End();
  return choice;
}

}  // namespace render
