/*
 * Plays a world in a window: each pass of Run drains the SDL events, runs one world frame, saves a
 * screenshot if one is due, swaps and waits for the pacer. Drawing hangs on the world's render
 * hook, which fills the stats that Run reads after the frame. A press is offered to adverts first,
 * then to the pause menu, then to the game's input. The session borrows the world, so the world
 * must outlive it, and the destructor undoes what the session attached.
 */
#include "render/play_session.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/haptics/haptics.h"
#include "engine/log/log.h"
#include "engine/services/application.h"
#include "engine/ui/debug_gui_system.h"
#include "render/ad_overlay.h"
#include "render/debug_gui_painter.h"
#include "render/frame_pacer.h"
#include "render/imgui_layer.h"
#include "render/input_translator.h"
#include "render/pause_menu.h"
#include "render/scene_collector.h"
#include "render/scene_renderer.h"
#include "render/screenshot.h"
#include "render/sdl_audio_backend.h"
#include "render/sdl_haptics_backend.h"
#include "render/ui_painter.h"

namespace render {
namespace {

// The steady clock never runs backwards when the system time is changed, so a duration cannot turn
// negative.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

PlaySession::PlaySession(engine::World& world, PlayOptions options)
    : world_(world), options_(std::move(options)) {
  // The window comes first because it brings the OpenGL context, and the ImGui layer precedes the
  // two painters that take its fonts.
  window_ = std::make_unique<Window>(options_.window);
  imgui_ = std::make_unique<ImGuiLayer>(window_->handle(), window_->glContext());
  collector_ = std::make_unique<SceneCollector>();
  renderer_ = std::make_unique<SceneRenderer>(options_.look);
  frame_ = std::make_unique<SceneFrame>();
  uiPainter_ = std::make_unique<UiPainter>(imgui_->fonts());
  debugPainter_ = std::make_unique<DebugGuiPainter>(imgui_->fonts());
  translator_ = std::make_unique<InputTranslator>();
  pauseMenu_ = std::make_unique<PauseMenu>();
  adOverlay_ = std::make_unique<AdOverlay>(options_.adverts);
  pacer_ = std::make_unique<FramePacer>();

  windowWidth_ = window_->width();
  windowHeight_ = window_->height();
  // Resize events report just later changes, so the input is given the starting size here.
  world_.input().SetScreenSize(windowWidth_, windowHeight_);
  world_.System<engine::AudioSystem>().SetBackend(SdlAudioBackend::CreateOrSilent());
  world_.System<engine::Haptics>().SetBackend(SdlHapticsBackend::CreateOrLogging());
  // The hook captures this session by its address, so it must not stay on the world after the
  // session is gone.
  world_.SetRenderHook([this] { Draw(); });
}

PlaySession::~PlaySession() {
  world_.SetRenderHook(nullptr);
  // A menu left open would leave the world's time scale at 0 after the session ends.
  if (pauseMenu_->open()) pauseMenu_->Close(world_);
  // The device back ends die with SDL's subsystems; the world keeps quiet ones.
  world_.System<engine::AudioSystem>().SetBackend(nullptr);
  world_.System<engine::Haptics>().SetBackend(nullptr);
}

bool PlaySession::paused() const {
  return pauseMenu_->open();
}

void PlaySession::SetLook(const SceneRendererSettings& look) {
  renderer_->SetSettings(look);
}

// Puts the frame number before the extension: "out/shot.png" at frame 12 becomes
// "out/shot-12.png". A name without an extension gets ".png".
std::filesystem::path PlaySession::ScreenshotPath(const std::filesystem::path& base, int frame) {
  const std::filesystem::path named = base.empty() ? std::filesystem::path("screenshot.png") : base;
  const std::string extension = named.has_extension() ? named.extension().string() : ".png";
  return named.parent_path() / (named.stem().string() + "-" + std::to_string(frame) + extension);
}

bool PlaySession::Listed(int frame) const {
  return std::find(options_.screenshotFrames.begin(), options_.screenshotFrames.end(), frame) !=
         options_.screenshotFrames.end();
}

// An empty path means no shot for this frame. Once any frames are listed they alone decide, and
// being the last frame no longer counts.
std::filesystem::path PlaySession::ShotFor(int frame, bool last) const {
  if (!options_.screenshotFrames.empty())
    return Listed(frame) ? ScreenshotPath(options_.screenshot, frame) : std::filesystem::path();
  return last ? options_.screenshot : std::filesystem::path();
}

PlayResult PlaySession::Run() {
  PlayResult result;
  double workTotal = 0, drawTotal = 0;
  // Clears a quit left from an earlier run, which would otherwise end this one after a single
  // frame.
  quitRequested_ = false;
  // Closing the window ends the loop; a wanted last-frame screenshot still gets one frame drawn for it.
  const bool lastFrameShot = !options_.screenshot.empty() && options_.screenshotFrames.empty();
  while (true) {
    const bool closing = !PollEvents();
    // Closing before the first frame draws nothing even when a last-frame shot is wanted; the exit
    // code then becomes 1 below.
    if (closing && (!lastFrameShot || result.frames == 0)) break;
    const auto start = std::chrono::steady_clock::now();
    if (options_.beforeFrame) options_.beforeFrame(world_);
    world_.RunFrame();
    ++result.frames;
    // The game asks to close (Application::Quit) only after it saved what it must.
    const auto* application = world_.FindSystem<engine::Application>();
    const bool gameQuit = application && application->quitRequested();
    // A frame limit of 0 or less means no limit. With a limit of 3, the pass that raises the count
    // to 3 is the last.
    const bool last =
        closing || quitRequested_ || gameQuit || (options_.frames > 0 && result.frames >= options_.frames);
    // Captured before the swap, because OpenGL leaves the back buffer's contents undefined
    // afterwards.
    if (const std::filesystem::path shot = ShotFor(result.frames, last); !shot.empty()) Capture(shot, result);
    window_->Swap();
    // Covers the beforeFrame callback, the frame, a capture and the swap, but neither the event
    // polling nor the pacer's wait.
    stats_.workMs = MillisecondsSince(start);
    workTotal += stats_.workMs;
    drawTotal += stats_.drawMs;
    result.maxDrawCalls3d = std::max(result.maxDrawCalls3d, stats_.drawCalls3d);
    if (last) break;
    if (options_.paced) pacer_->Wait(world_.time().targetFrameRate());
  }
  result.lastFrame = stats_;
  // A run closed before its first frame has no frames to divide by, so the means are left alone.
  if (result.frames > 0) {
    result.meanWorkMs = workTotal / result.frames;
    result.meanDrawMs = drawTotal / result.frames;
  }
  if (lastFrameShot && !result.screenshotWritten) result.exitCode = 1;
  for (int frame : options_.screenshotFrames) {
    // Compares with the frames really run: after 50 frames, a listed 60 is an error. One such
    // frame is enough to fail the run, so the search stops at the first.
    if (frame <= result.frames) continue;
    engine::Log::Error("render: play ended at frame " + std::to_string(result.frames) +
                       ", before the screenshot of frame " + std::to_string(frame));
    result.exitCode = 1;
    break;
  }
  return result;
}

engine::Vec2 PlaySession::windowSize() const {
  return {static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)};
}

bool PlaySession::PressControls(engine::Vec2 windowPoint) {
  const PauseMenu::Press press = pauseMenu_->PressAt(world_, windowPoint, windowSize());
  // Just noted here, during event polling; Run still plays the coming frame and treats it as the
  // last.
  if (press == PauseMenu::Press::Quit) quitRequested_ = true;
  return press != PauseMenu::Press::Ignored;
}

// Empties the whole queue even after a quit event, and returns false if one of the events asked to
// quit.
bool PlaySession::PollEvents() {
  SDL_Event event;
  bool running = true;
  while (SDL_PollEvent(&event)) {
    imgui_->ProcessEvent(event);
    // An advert on screen takes the pointer: its close button answers it, the game below gets nothing.
    const bool advert = adOverlay_->Covers(world_);
    // Whether an advert covers the game is asked anew for each event, since an earlier one in the
    // same queue may have changed it.
    bool bannerPress = false;
    // A tap also arrives as a synthetic mouse press; skipping that one keeps the banner from being
    // pressed twice.
    if (!advert && event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
      bannerPress = adOverlay_->PressBanner(
          world_, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    } else if (!advert && event.type == SDL_FINGERDOWN) {
      bannerPress = adOverlay_->PressBanner(world_, {event.tfinger.x * static_cast<float>(windowWidth_),
                                                     event.tfinger.y * static_cast<float>(windowHeight_)});
    }
    // An advert answers the release, not the press, and the same test for synthetic mouse events
    // keeps a tap from counting twice.
    if (advert && event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID) {
      adOverlay_->Release(world_, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    } else if (advert && event.type == SDL_FINGERUP) {
      adOverlay_->Release(world_, {event.tfinger.x * static_cast<float>(windowWidth_),
                                   event.tfinger.y * static_cast<float>(windowHeight_)});
    }
    // Built for each event, so a resize applies to the events after it. A press taken by an advert
    // or banner answers true without reaching the pause menu, and the translator then withholds
    // that pointer until it lifts.
    InputTranslator::Target target{
        world_.input(), world_.FindSystem<engine::DebugGuiSystem>(), windowWidth_, windowHeight_,
        [this, taken = advert || bannerPress](engine::Vec2 point) { return taken || PressControls(point); }};
    switch (translator_->Handle(event, target)) {
      case InputTranslator::Action::Quit:
        running = false;
        break;
      case InputTranslator::Action::TogglePause:
        // Not over an advert: the menu would save its paused time scale and give it back after the
        // advert had already resumed the game, leaving it stopped.
        if (!advert) pauseMenu_->Toggle(world_);
        break;
      case InputTranslator::Action::Resized:
        // The target holds copies of the size, so the new values must be copied back for the next
        // event and for drawing.
        windowWidth_ = target.windowWidth;
        windowHeight_ = target.windowHeight;
        break;
      case InputTranslator::Action::None:
        break;
    }
  }
  return running;
}

void PlaySession::Draw() {
  const auto start = std::chrono::steady_clock::now();
  // The 3D pass works in drawable pixels, which can outnumber window units on a high-density
  // display; the UI below uses the window size.
  const int width = window_->drawableWidth(), height = window_->drawableHeight();
  // A drawable of zero height gets an aspect ratio of 1 instead of a division by zero.
  collector_->Collect(world_, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f,
                      *frame_);
  renderer_->Draw(*frame_, width, height);

  // ImGui's draw lists are valid for filling between BeginFrame and EndFrame, so the painting
  // below stays inside the pair. The background list lands behind ImGui's windows and the
  // foreground list in front of them.
  imgui_->BeginFrame();
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  uiPainter_->Paint(world_, background, windowSize());
  if (const auto* gui = world_.FindSystem<engine::DebugGuiSystem>()) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    debugPainter_->Paint(*gui, background, {mouse.x, mouse.y});
  }
  pauseMenu_->Draw(world_, *ImGui::GetForegroundDrawList(), *uiPainter_, windowSize());
  // Over the pause button and menu: an advert covers everything.
  adOverlay_->Draw(world_, *ImGui::GetForegroundDrawList(), imgui_->fonts(), windowSize());
  imgui_->EndFrame();

  // Read once everything is drawn, so the counts belong to this frame. The work time is filled in
  // by Run, which measures more than the drawing.
  stats_.drawCalls3d = renderer_->drawCalls();
  stats_.instances = renderer_->instances();
  stats_.meshes = frame_->meshCount;
  stats_.tentacleSegments = frame_->tentacleSegments;
  stats_.particles = static_cast<int>(frame_->particles.size());
  stats_.uiItems = uiPainter_->itemsDrawn();
  stats_.drawMs = MillisecondsSince(start);
}

void PlaySession::Capture(const std::filesystem::path& path, PlayResult& result) {
  PixelImage image = Screenshot::Capture(window_->drawableWidth(), window_->drawableHeight());
  // Holds the outcome of the latest shot, while the exit code remembers a failure: a later success
  // does not set it back to 0.
  result.screenshotWritten = Screenshot::WritePng(path, image);
  if (result.screenshotWritten) {
    ++result.screenshotsWritten;
  } else {
    result.exitCode = 1;
  }
}

}  // namespace render
