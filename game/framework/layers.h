// Physics layer indices the framework's code refers to.
#pragma once

namespace game {

struct Layers {
  static constexpr int Ground = 3;
};

}  // namespace game
