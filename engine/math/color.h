// An RGBA colour with float components in [0, 1].
#pragma once

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
