// One entry of the level queue: the scene to load and whether it comes back in later cycles.
#pragma once

#include <string>

namespace game {

struct PlayableLevel {
  std::string sceneName;
  /// False keeps the level out of the queue's cycles after the first full pass.
  bool isRepeatable = true;
};

}  // namespace game
