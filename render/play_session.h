// PlaySession: a world played in a window. It opens the window, gives the world the SDL audio and haptics
// back ends, and runs the frame loop: SDL events through the input translator (Escape opens the pause
// menu), the per-frame hook (the built-in player), World::RunFrame (whose render hook draws the 3D scene,
// the UI model, the debug GUI and the menu), an optional screenshot of the last frame, the swap, and
// pacing to Time::targetFrameRate().
//
//   engine::World world(options);                 // on an OsClock
//   render::PlaySession session(world, playOptions);  // before the first scene: the screen size is set
//   world.LoadSceneNow("Launch");
//   render::PlayResult result = session.Run();     // until the window closes, Quit, or `frames`
//
// Limits: one session (one window) at a time; the world must outlive the session.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "render/ad_overlay.h"
#include "render/frame_stats.h"
#include "render/window.h"

namespace engine {
class World;
}

namespace render {

class ImGuiLayer;
class SceneCollector;
class SceneRenderer;
class UiPainter;
class DebugGuiPainter;
class InputTranslator;
class PauseMenu;
class FramePacer;
struct SceneFrame;

struct PlayOptions {
  WindowOptions window;
  /// Frames to play; 0 plays until the window closes or the menu's Quit.
  int frames = 0;
  /// Where the last frame goes as PNG; empty for none. With frames = 0, the frame before quitting.
  std::filesystem::path screenshot;
  /// Called before every frame's RunFrame (the built-in player steers here).
  std::function<void(engine::World&)> beforeFrame;
  /// Wait between frames to hold the target frame rate.
  bool paced = true;
  /// How full-screen adverts and the banner are shown and answered.
  AdOverlay::Options adverts;
};

struct PlayResult {
  /// 0 after a normal end (window closed, Quit, frame count reached); 1 when the screenshot failed.
  int exitCode = 0;
  int frames = 0;
  bool screenshotWritten = false;
  FrameStats lastFrame;
  int maxDrawCalls3d = 0;
  /// Means over the frames played.
  double meanWorkMs = 0;
  double meanDrawMs = 0;
};

class PlaySession {
 public:
  /// Throws std::runtime_error when no window can be opened.
  PlaySession(engine::World& world, PlayOptions options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  PlayResult Run();

  Window& window() { return *window_; }
  const FrameStats& lastFrame() const { return stats_; }
  bool paused() const;

 private:
  bool PollEvents();
  void Draw();
  void Capture(PlayResult& result);

  engine::World& world_;
  PlayOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<ImGuiLayer> imgui_;
  std::unique_ptr<SceneCollector> collector_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<SceneFrame> frame_;
  std::unique_ptr<UiPainter> uiPainter_;
  std::unique_ptr<DebugGuiPainter> debugPainter_;
  std::unique_ptr<InputTranslator> translator_;
  std::unique_ptr<PauseMenu> pauseMenu_;
  std::unique_ptr<AdOverlay> adOverlay_;
  std::unique_ptr<FramePacer> pacer_;
  FrameStats stats_;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool quitRequested_ = false;
};

}  // namespace render
