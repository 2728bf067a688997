// Synthetic window input for window tests: mouse presses and clicks pushed as SDL events, at window
// pixel coordinates (rows grow downwards).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace render::testing {

inline void PushMouse(Uint32 type, engine::Vec2 window) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.which = 0;
  event.button.x = static_cast<Sint32>(window.x);
  event.button.y = static_cast<Sint32>(window.y);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void Click(engine::Vec2 window) {
  PushMouse(SDL_MOUSEBUTTONDOWN, window);
  PushMouse(SDL_MOUSEBUTTONUP, window);
}

}  // namespace render::testing
