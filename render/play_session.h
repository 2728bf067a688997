// PlaySession: a world played in a window. It opens the window, gives the world the SDL audio and haptics
// back ends, and runs the frame loop: SDL events through the input translator (the pause button or
// Escape opens the pause menu), the per-frame hook (the built-in player), World::RunFrame (whose render hook
// draws the 3D scene, the UI model, the debug GUI and the menu), screenshots (of the last frame, or of listed
// frames), the swap, and pacing to Time::targetFrameRate().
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
#include <vector>

#include "render/ad_overlay.h"
#include "render/frame_stats.h"
#include "render/scene_renderer.h"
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
  /// Frames (counted from 1) written as PNGs, each to ScreenshotPath(screenshot, frame). With any listed,
  /// `screenshot` only names the files and the last frame is not written for itself.
  std::vector<int> screenshotFrames;
  /// Sky, horizon, ground and fog around the level.
  SceneRendererSettings look;
  /// Called before every frame's RunFrame (the built-in player steers here).
  std::function<void(engine::World&)> beforeFrame;
  /// Wait between frames to hold the target frame rate.
  bool paced = true;
  /// How full-screen adverts and the banner are shown and answered.
  AdOverlay::Options adverts;
};

struct PlayResult {
  /// 0 after a normal end (window closed, Quit, frame count reached); 1 when a wanted screenshot was not
  /// written (it failed, or play ended before its frame).
  int exitCode = 0;
  int frames = 0;
  bool screenshotWritten = false;
  int screenshotsWritten = 0;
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

  /// The file of a listed frame's screenshot: "shot.png" and frame 30 give "shot-30.png"; an empty base
  /// gives "screenshot-30.png".
  static std::filesystem::path ScreenshotPath(const std::filesystem::path& base, int frame);
  /// Sets the look around the level (a level's theme).
  void SetLook(const SceneRendererSettings& look);

  Window& window() { return *window_; }
  const FrameStats& lastFrame() const { return stats_; }
  bool paused() const;

 private:
  bool PollEvents();
  /// Offers a press to the pause button and menu; true when they took it.
  bool PressControls(engine::Vec2 windowPoint);
  engine::Vec2 windowSize() const;
  void Draw();
  void Capture(const std::filesystem::path& path, PlayResult& result);
  /// Where this frame's screenshot goes; empty for none.
  std::filesystem::path ShotFor(int frame, bool last) const;
  bool Listed(int frame) const;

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
