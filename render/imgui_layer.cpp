/*
 * Ties a Dear ImGui context to an SDL window and its OpenGL 3 context, from start-up through
 * paired BeginFrame and EndFrame calls to shutdown.
 */
#include "render/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <stdexcept>

#include "render/shader_program.h"

namespace render {

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext, const FontFiles& fonts) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 8;
  ImGui::GetStyle().FrameRounding = 6;
  fonts_.Load(*io.Fonts, fonts);
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
      !ImGui_ImplOpenGL3_Init(ShaderProgram::ContextIsEs() ? "#version 300 es" : "#version 330 core")) {
    // The destructor does not run when the constructor throws, so the context created above is
    // destroyed here.
    ImGui::DestroyContext();
    throw std::runtime_error("render: Dear ImGui could not start on the window");
  }
}

ImGuiLayer::~ImGuiLayer() {
  // The back ends go before the context because they keep their state in it, in the reverse of the
  // order they started.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiLayer::wantsMouse() const {
  return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace render
