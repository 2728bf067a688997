#include "render/play_session.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/haptics/haptics.h"
#include "engine/log/log.h"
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

PlaySession::PlaySession(engine::World& world, PlayOptions options)
    : world_(world), options_(std::move(options)) {
  window_ = std::make_unique<Window>(options_.window);
  imgui_ = std::make_unique<ImGuiLayer>(window_->handle(), window_->glContext());
  collector_ = std::make_unique<SceneCollector>();
  renderer_ = std::make_unique<SceneRenderer>();
  frame_ = std::make_unique<SceneFrame>();
  uiPainter_ = std::make_unique<UiPainter>(imgui_->fonts());
  debugPainter_ = std::make_unique<DebugGuiPainter>(imgui_->fonts());
  translator_ = std::make_unique<InputTranslator>();
  pauseMenu_ = std::make_unique<PauseMenu>();
  adOverlay_ = std::make_unique<AdOverlay>(options_.adverts);
  pacer_ = std::make_unique<FramePacer>();

  windowWidth_ = window_->width();
  windowHeight_ = window_->height();
  world_.input().SetScreenSize(windowWidth_, windowHeight_);
  world_.System<engine::AudioSystem>().SetBackend(SdlAudioBackend::CreateOrSilent());
  world_.System<engine::Haptics>().SetBackend(SdlHapticsBackend::CreateOrLogging());
  world_.SetRenderHook([this] { Draw(); });
}

PlaySession::~PlaySession() {
  world_.SetRenderHook(nullptr);
  if (pauseMenu_->open()) pauseMenu_->Close(world_);
  // The device back ends die with SDL's subsystems; the world keeps quiet ones.
  world_.System<engine::AudioSystem>().SetBackend(nullptr);
  world_.System<engine::Haptics>().SetBackend(nullptr);
}

bool PlaySession::paused() const {
  return pauseMenu_->open();
}

PlayResult PlaySession::Run() {
  PlayResult result;
  double workTotal = 0, drawTotal = 0;
  quitRequested_ = false;
  while (true) {
    // Closing the window ends the loop; a wanted screenshot still gets one last frame drawn for it.
    const bool closing = !PollEvents();
    if (closing && (options_.screenshot.empty() || result.frames == 0)) break;
    const auto start = std::chrono::steady_clock::now();
    if (options_.beforeFrame) options_.beforeFrame(world_);
    world_.RunFrame();
    ++result.frames;
    const bool last = closing || quitRequested_ || (options_.frames > 0 && result.frames >= options_.frames);
    if (last && !options_.screenshot.empty()) Capture(result);
    window_->Swap();
    stats_.workMs = MillisecondsSince(start);
    workTotal += stats_.workMs;
    drawTotal += stats_.drawMs;
    result.maxDrawCalls3d = std::max(result.maxDrawCalls3d, stats_.drawCalls3d);
    if (last) break;
    if (options_.paced) pacer_->Wait(world_.time().targetFrameRate());
  }
  result.lastFrame = stats_;
  if (result.frames > 0) {
    result.meanWorkMs = workTotal / result.frames;
    result.meanDrawMs = drawTotal / result.frames;
  }
  if (!options_.screenshot.empty() && !result.screenshotWritten) result.exitCode = 1;
  return result;
}

bool PlaySession::PollEvents() {
  SDL_Event event;
  bool running = true;
  while (SDL_PollEvent(&event)) {
    imgui_->ProcessEvent(event);
    // An advert on screen takes the pointer: its close button answers it, the game below gets nothing.
    const bool advert = adOverlay_->Covers(world_);
    bool bannerPress = false;
    if (!advert && event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
      bannerPress = adOverlay_->PressBanner(
          world_, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    } else if (!advert && event.type == SDL_FINGERDOWN) {
      bannerPress = adOverlay_->PressBanner(world_, {event.tfinger.x * static_cast<float>(windowWidth_),
                                                     event.tfinger.y * static_cast<float>(windowHeight_)});
    }
    if (advert && event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID) {
      adOverlay_->Release(world_, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    } else if (advert && event.type == SDL_FINGERUP) {
      adOverlay_->Release(world_, {event.tfinger.x * static_cast<float>(windowWidth_),
                                   event.tfinger.y * static_cast<float>(windowHeight_)});
    }
    InputTranslator::Target target{world_.input(), world_.FindSystem<engine::DebugGuiSystem>(), windowWidth_,
                                   windowHeight_, pauseMenu_->open() || advert || bannerPress};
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
  const int width = window_->drawableWidth(), height = window_->drawableHeight();
  collector_->Collect(world_, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f,
                      *frame_);
  renderer_->Draw(*frame_, width, height);

  imgui_->BeginFrame();
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  uiPainter_->Paint(world_, background,
                    {static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)});
  if (const auto* gui = world_.FindSystem<engine::DebugGuiSystem>()) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    debugPainter_->Paint(*gui, background, {mouse.x, mouse.y});
  }
  adOverlay_->Draw(world_, *ImGui::GetForegroundDrawList(), imgui_->fonts(),
                   {static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)});
  if (pauseMenu_->Draw(world_) == PauseMenu::Choice::Quit) quitRequested_ = true;
  imgui_->EndFrame();

  stats_.drawCalls3d = renderer_->drawCalls();
  stats_.instances = renderer_->instances();
  stats_.meshes = frame_->meshCount;
  stats_.tentacleSegments = frame_->tentacleSegments;
  stats_.particles = static_cast<int>(frame_->particles.size());
  stats_.uiItems = uiPainter_->itemsDrawn();
  stats_.drawMs = MillisecondsSince(start);
}

void PlaySession::Capture(PlayResult& result) {
  PixelImage image = Screenshot::Capture(window_->drawableWidth(), window_->drawableHeight());
  result.screenshotWritten = Screenshot::WritePng(options_.screenshot, image);
}

}  // namespace render
