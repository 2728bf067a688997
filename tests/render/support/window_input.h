// Synthetic window input for window tests: mouse presses and clicks pushed as SDL events, at window
// pixel coordinates (rows grow downwards), and finger touches.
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

/// A finger at a point of the window given as shares of its width and height (as SDL reports touches).
inline void PushFinger(Uint32 type, engine::Vec2 normalised, SDL_FingerID finger = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = normalised.x;
  event.tfinger.y = normalised.y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void Click(engine::Vec2 window) {
  PushMouse(SDL_MOUSEBUTTONDOWN, window);
  PushMouse(SDL_MOUSEBUTTONUP, window);
}

}  // namespace render::testing
