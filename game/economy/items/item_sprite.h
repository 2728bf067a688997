// ItemSprite: the picture of an item or a currency, as the UI draws it: one of the canvas's shape
// sprites ("circle", "rounded", "star", "coin" ...) in a colour.
#pragma once

#include <string>

#include "engine/math/color.h"

namespace game {

struct ItemSprite {
  std::string shape = "circle";
  engine::Color color = engine::Color::White();

  friend bool operator==(const ItemSprite&, const ItemSprite&) = default;
};

}  // namespace game
