/*
 * Finds a controller that can rumble, then owns both its handle and one hold on SDL's game
 * controller subsystem until destruction; Vibrate, Pop and Peek all end in Rumble with their own
 * strength and length.
 */
#include "render/sdl_haptics_backend.h"

#include <SDL.h>

#include "engine/haptics/logging_haptics_backend.h"
#include "engine/log/log.h"

namespace render {

std::unique_ptr<engine::HapticsBackend> SdlHapticsBackend::CreateOrLogging() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (!SDL_IsGameController(index)) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(index);
      if (controller && SDL_GameControllerHasRumble(controller)) {
        engine::Log::Info(std::string("haptics: rumbling on ") + SDL_GameControllerName(controller));
        return std::unique_ptr<engine::HapticsBackend>(new SdlHapticsBackend(controller));
      }
      if (controller) SDL_GameControllerClose(controller);
    }
    // Gives back the successful init when no controller qualified; after a success the destructor
    // does this instead.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  return std::make_unique<engine::LoggingHapticsBackend>();
}

SdlHapticsBackend::~SdlHapticsBackend() {
  // The handle is closed first because it belongs to the subsystem released next.
  SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHapticsBackend::Rumble(float strength, int milliseconds) {
  // Strength must lie in 0 to 1 to fit 16 bits: 0.75 gives 49151.
  const auto level = static_cast<Uint16>(strength * 65535.0f);
  SDL_GameControllerRumble(controller_, level, level,
                           static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0));
}

void SdlHapticsBackend::Vibrate(int milliseconds) {
  Rumble(0.75f, milliseconds);
}
void SdlHapticsBackend::Pop() {
  Rumble(0.4f, 20);
}
void SdlHapticsBackend::Peek() {
  Rumble(0.7f, 35);
}

}  // namespace render
