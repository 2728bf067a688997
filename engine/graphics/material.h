// The look of a drawn surface: a name (what content and the game refer to), a colour, and whether it
// glows (drawn unlit). Materials are values: renderers hold a copy, so swapping one never touches another.
#pragma once

#include <string>

#include "engine/math/color.h"

namespace engine {

struct Material {
  std::string name = "Default";
  Color color = Color::White();
  /// Drawn at full colour whatever the lighting.
  bool emissive = false;

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
