// Window: the SDL2 window with its OpenGL 3.3 core context, or an OpenGL ES 3.0 context as phones have
// (double-buffered, depth buffer, vsync off: the play loop paces frames itself). Portrait 540 x 960 by
// default and resizable. Opening fails with std::runtime_error carrying SDL's reason (no display, no GL 3.3
// or ES 3.0).
#pragma once

#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Vellix";
  /// Open without showing (benchmarks).
  bool hidden = false;
  /// An OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core.
  bool gles = false;
};

class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }
  /// The context is OpenGL ES (shaders take the ES prelude).
  bool gles() const { return gles_; }
  /// In window coordinates (those of mouse events).
  int width() const;
  int height() const;
  /// In framebuffer pixels (the GL viewport).
  int drawableWidth() const;
  int drawableHeight() const;
  void Swap();

 private:
  /// Gives back the context, the window and SDL's video (all of SDL after the last window).
  void Close();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
};

}  // namespace render
