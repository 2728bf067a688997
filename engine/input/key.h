// Keyboard keys the game and its front ends know about.
#pragma once

namespace engine {

enum class Key { Left, Right, Up, Down, W, A, S, D, Space, Escape, Enter, Count };

}  // namespace engine
