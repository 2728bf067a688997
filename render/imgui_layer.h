// ImGuiLayer: Dear ImGui on the window: its context, the SDL2 and OpenGL 3 back ends and the fonts.
// Every frame: BeginFrame, fill draw lists and windows, EndFrame (renders on top of the 3D pass).
// Settings are not saved to an ini file.
#pragma once

#include "render/ui_fonts.h"

struct SDL_Window;
union SDL_Event;

namespace render {

class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, void* glContext, const FontFiles& fonts = {});
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  /// Lets ImGui see the event (mouse, keys, text).
  void ProcessEvent(const SDL_Event& event);
  /// Whether the mouse is over or used by an ImGui window (the pause menu): the game must not get it.
  bool wantsMouse() const;

  void BeginFrame();
  void EndFrame();

  const UiFonts& fonts() const { return fonts_; }

 private:
  UiFonts fonts_;
};

}  // namespace render
