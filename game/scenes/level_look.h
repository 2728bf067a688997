// LevelLook: the colours around a level as its theme sets them (sky, horizon, the surround beyond its
// ground, fog). Data only: the window front end reads it when a scene loads and draws with it.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

class LevelLook : public engine::Component {
 public:
  engine::Color sky{0.40f, 0.60f, 0.88f, 1};
  engine::Color horizon{0.80f, 0.85f, 0.90f, 1};
  engine::Color surround{0.60f, 0.61f, 0.60f, 1};
  /// Metres from the camera. [Limit: 0 < fogStart < fogEnd]
  float fogStart = 40;
  float fogEnd = 150;
};

}  // namespace game
