#include "render/window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/log/log.h"
#include "render/gl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// Leak checking: the session-bus library SDL uses and the software GL driver keep allocations until the
// process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libGLX_mesa.so\nleak:libX11.so\n";
}
#endif

namespace render {
namespace {

// Sanitizer builds keep the software driver loaded after its last context, so a leak report can still
// name (and the suppressions above match) what it allocated.
void PinSoftwareDriver() {
#if defined(__SANITIZE_ADDRESS__)
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
}

std::runtime_error SdlFailure(const std::string& what) {
  return std::runtime_error("render: " + what + ": " + SDL_GetError());
}

void RequestContext(bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Window::Window(const WindowOptions& options) : gles_(options.gles) {
  // Touches are handled as fingers; the synthetic mouse events SDL makes from them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  PinSoftwareDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("no video");
  RequestContext(gles_);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    const std::runtime_error failure = SdlFailure("cannot open a window");
    Close();
    throw failure;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::runtime_error failure =
        SdlFailure(gles_ ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
    Close();
    throw failure;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (gles_ != version.starts_with("OpenGL ES")) {
    Close();
    throw std::runtime_error(std::string("render: asked for ") + (gles_ ? "OpenGL ES" : "desktop OpenGL") +
                             " but got " + version);
  }
  engine::Log::Info(std::string("render: ") + (gles_ ? "" : "OpenGL ") + version + " on " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
  Close();
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last window out shuts SDL down completely (its session-bus connection included).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace render
