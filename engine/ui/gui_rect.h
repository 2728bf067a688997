// A rectangle of the immediate-mode debug GUI, in screen pixels with the origin at the TOP-left and y
// growing downwards (as immediate-mode GUIs lay out), unlike the rest of the UI model.
#pragma once

#include "engine/math/math.h"

namespace engine {

struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool Contains(Vec2 guiPoint) const {
    return guiPoint.x >= x && guiPoint.x <= x + width && guiPoint.y >= y && guiPoint.y <= y + height;
  }
  friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

}  // namespace engine
